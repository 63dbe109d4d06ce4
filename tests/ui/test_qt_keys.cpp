/*
 * Checks the translation from Qt's input values to the core's own: key codes, key events, typed
 * text and slider actions. Each test walks a table of inputs and expected results, calls one
 * conversion function per row and names the row when it fails. No window is opened and no state is
 * shared, so the tests do not depend on their order, and a new case is just one more row.
 */
#include <QAbstractSlider>
#include <QKeyEvent>
#include <QtTest>

#include "platform/QtKeys.h"

using namespace rxm;

class TestQtKeys : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every key the dispatch acts on, both ends of the letter and function-key runs, and keys it has none for.
  void qtKeysBecomeCoreKeys() {
    // Several Qt keys may share one core key: Tab and Backtab both give Key::Tab, Return and the
    // keypad's Enter both give Key::Return. Qt numbers the letters from 0x41 to 0x5a, so Key_At
    // (0x40) and Key_BracketLeft (0x5b) catch a range check that is off by one at either end.
    const struct {
      int qt;
      Key key;
    } cases[] = {
        {Qt::Key_A, Key::A},
        {Qt::Key_M, Key::M},
        {Qt::Key_Z, Key::Z},
        {Qt::Key_F1, Key::F1},
        {Qt::Key_F8, Key::F8},
        {Qt::Key_F12, Key::F12},
        {Qt::Key_Backspace, Key::Back},
        {Qt::Key_Tab, Key::Tab},
        {Qt::Key_Backtab, Key::Tab},
        {Qt::Key_Return, Key::Return},
        {Qt::Key_Enter, Key::Return},
        {Qt::Key_Shift, Key::Shift},
        {Qt::Key_Control, Key::Control},
        {Qt::Key_Escape, Key::Escape},
        {Qt::Key_PageUp, Key::PageUp},
        {Qt::Key_PageDown, Key::PageDown},
        {Qt::Key_End, Key::End},
        {Qt::Key_Home, Key::Home},
        {Qt::Key_Left, Key::Left},
        {Qt::Key_Up, Key::Up},
        {Qt::Key_Right, Key::Right},
        {Qt::Key_Down, Key::Down},
        {Qt::Key_Insert, Key::Insert},
        {Qt::Key_Delete, Key::Delete},
        {Qt::Key_Help, Key::Help},
        // Just outside the two runs, and keys the dispatch has no action for.
        {Qt::Key_F13, Key::Other},
        {Qt::Key_At, Key::Other},
        {Qt::Key_BracketLeft, Key::Other},
        {Qt::Key_0, Key::Other},
        {Qt::Key_Space, Key::Other},
        {Qt::Key_Alt, Key::Other},
        {Qt::Key_unknown, Key::Other},
    };
    // The key is printed in hex to match Qt's own listing; a failure on Key_A reads 0x41.
    for (const auto& c : cases) {
      QVERIFY2(ToKey(c.qt) == c.key, qPrintable(QStringLiteral("Qt key 0x%1").arg(c.qt, 0, 16)));
    }
  }

  // Shift, Ctrl and the repeat flag come along; Backtab is Shift+Tab even when Qt reports no Shift.
  void keyPressesBecomeKeyEvents() {
    // The flags in expected stand in the order shift, ctrl, repeat. Ctrl+Q is therefore false,
    // true, false, and a held PageDown false, false, true.
    const struct {
      const char* name;
      int qt;
      Qt::KeyboardModifiers mods;
      bool autoRepeat;
      KeyEvent expected;
    } cases[] = {
        {"bare letter", Qt::Key_Q, Qt::NoModifier, false, {Key::Q, false, false, false}},
        {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier, false, {Key::Q, false, true, false}},
        {"Shift+Ctrl+Home",
         Qt::Key_Home,
         Qt::ShiftModifier | Qt::ControlModifier,
         false,
         {Key::Home, true, true, false}},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier, false, {Key::Z, true, true, false}},
        {"repeating PageDown", Qt::Key_PageDown, Qt::NoModifier, true, {Key::PageDown, false, false, true}},
        {"Backtab with Shift", Qt::Key_Backtab, Qt::ShiftModifier, false, {Key::Tab, true, false, false}},
        {"Backtab alone", Qt::Key_Backtab, Qt::NoModifier, false, {Key::Tab, true, false, false}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, {Key::Return, false, false, false}},
        {"Alt and Meta are not carried",
         Qt::Key_F1,
         Qt::AltModifier | Qt::MetaModifier,
         false,
         {Key::F1, false, false, false}},
    };
    for (const auto& c : cases) {
      // The text is left empty on purpose of the table: the expected result follows from key,
      // modifiers and repeat flag alone.
      const QKeyEvent e(QEvent::KeyPress, c.qt, c.mods, QString(), c.autoRepeat);
      const KeyEvent k = ToKeyEvent(e);
      // The fields are compared one by one, so the failing line tells which field is wrong and the
      // message which row.
      QVERIFY2(k.key == c.expected.key, c.name);
      QVERIFY2(k.shift == c.expected.shift, c.name);
      QVERIFY2(k.ctrl == c.expected.ctrl, c.name);
      QVERIFY2(k.repeat == c.expected.repeat, c.name);
    }
  }

  // The bar's left end is the text's end: Sub is leftwards, towards later pages.
  // What a key brings as text without the input method; keys with a command bring none.
  void printableKeysBringText() {
    // Neither the key nor the text settles the result alone. あ comes through although its key is
    // Key_unknown, while a plain "a" is held back under Ctrl or Alt. Return, Tab, Backspace and
    // Escape carry control characters with no modifier at all, so the characters themselves must
    // be looked at too. Delete carries 0x7f, which lies above the space, so a test for codes below
    // 0x20 would let it through.
    const struct {
      const char* name;
      int key;
      Qt::KeyboardModifiers mods;
      // Qt reads these narrow literals as UTF-8, so あ arrives as a single character.
      QString text;  // what the event carries
      QString typed;
    } cases[] = {
        {"a digit", Qt::Key_1, {}, "1", "1"},
        {"a letter", Qt::Key_A, {}, "a", "a"},
        {"Shift and a letter", Qt::Key_A, Qt::ShiftModifier, "A", "A"},
        {"a space", Qt::Key_Space, {}, " ", " "},
        {"a Japanese character", Qt::Key_unknown, {}, "あ", "あ"},
        {"Ctrl and a letter", Qt::Key_A, Qt::ControlModifier, "\x01", ""},
        {"Ctrl without a control character", Qt::Key_A, Qt::ControlModifier, "a", ""},
        {"Alt and a letter", Qt::Key_F, Qt::AltModifier, "f", ""},
        {"Enter", Qt::Key_Return, {}, "\r", ""},
        {"Tab", Qt::Key_Tab, {}, "\t", ""},
        {"Backspace", Qt::Key_Backspace, {}, "\b", ""},
        {"Escape", Qt::Key_Escape, {}, "\x1b", ""},
        {"Delete", Qt::Key_Delete, {}, "\x7f", ""},
        {"an arrow", Qt::Key_Down, {}, "", ""},
    };
    for (const auto& c : cases) {
      const QKeyEvent event(QEvent::KeyPress, c.key, c.mods, c.text);
      QVERIFY2(TypedText(event) == c.typed, c.name);
    }
  }

  // Steps and pages keep their direction, and dragging the thumb becomes ThumbTrack. The jumps to
  // either end give Other, the same as no action, so the core is not told of a jump through this
  // code.
  void sliderActionsBecomeScrollCodes() {
    const struct {
      // A plain int, as that is what QAbstractSlider's actionTriggered signal delivers.
      int action;
      ScrollCode code;
    } cases[] = {
        {QAbstractSlider::SliderSingleStepSub, ScrollCode::LineLeft},
        {QAbstractSlider::SliderSingleStepAdd, ScrollCode::LineRight},
        {QAbstractSlider::SliderPageStepSub, ScrollCode::PageLeft},
        {QAbstractSlider::SliderPageStepAdd, ScrollCode::PageRight},
        {QAbstractSlider::SliderMove, ScrollCode::ThumbTrack},
        {QAbstractSlider::SliderToMinimum, ScrollCode::Other},
        {QAbstractSlider::SliderToMaximum, ScrollCode::Other},
        {QAbstractSlider::SliderNoAction, ScrollCode::Other},
    };
    // The message is the action's number in Qt's enum, for example 7 for SliderMove.
    for (const auto& c : cases) QVERIFY2(ToScrollCode(c.action) == c.code, qPrintable(QString::number(c.action)));
  }
};

QTEST_MAIN(TestQtKeys)
#include "test_qt_keys.moc"
