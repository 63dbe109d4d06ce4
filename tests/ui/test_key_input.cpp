#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "SmallGrid.h"
#include "editor/Blocks.h"
#include "editor/forms/Yokospot.h"
#include "layout/PageMap.h"

using namespace rxm;
using rxm::test::GridCells;
using rxm::test::GridText;
using rxm::test::Letters;

namespace {

QKeyEvent* NewKeyEvent(QEvent::Type type, int key, bool autoRepeat, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return new QKeyEvent(type, key, mods, QString(), autoRepeat);
}

void SendInputMethod(QWidget* page, const QString& preedit, const QString& commit) {
  QInputMethodEvent e(preedit, {});
  if (!commit.isEmpty()) e.setCommitString(commit);
  QCoreApplication::sendEvent(page, &e);
}

}  // namespace

class TestKeyInput : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // The main window on a 4 x 8 page holding text (grid notation), shown with the page focused.
  void Build(const std::string& text) {
    NewEditor();
    ed_->settings.ketaSuu = 4;
    ed_->settings.gyouSuu = 8;
    ed_->page.lineCells.assign(9, 0);
    test::SetText(*ed_, GridCells(text));
    QVERIFY(NewWindow());
    LayoutPage(*ed_);
    main_->show();
    main_->Page()->setFocus();
  }

  QWidget* Page() { return main_->Page(); }
  void Caret(int line, int cell) {
    ed_->state.caretLine = static_cast<std::int16_t>(line);
    ed_->state.caretCell = static_cast<std::int16_t>(cell);
  }
  void GoToPage(int n) {
    while (ed_->page.currentPage < n) {
      NextPage(*ed_);
      MeasurePage(*ed_);
    }
    LayoutPage(*ed_);
  }
  std::string Text() const { return GridText(*ed_); }

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  void keySequencesEditTheText() {
    Build("abcd");
    Caret(0, 2);
    QTest::keyClick(Page(), Qt::Key_Return);  // ab | cd
    QCOMPARE(Text(), std::string("ab|cd"));
    QCOMPARE(ed_->state.caretLine, std::int16_t(1));
    QTest::keyClick(Page(), Qt::Key_Down);
    QTest::keyClick(Page(), Qt::Key_Delete);  // d
    QCOMPARE(Text(), std::string("ab|c"));
    QTest::keyClick(Page(), Qt::Key_Backspace);  // c
    QCOMPARE(Text(), std::string("ab|"));
    QTest::keyClick(Page(), Qt::Key_Right);
    QTest::keyClick(Page(), Qt::Key_End);
    QCOMPARE(ed_->state.caretLine, std::int16_t(0));
    QCOMPARE(ed_->state.caretCell, std::int16_t(2));
    QTest::keyClick(Page(), Qt::Key_Left);
    QTest::keyClick(Page(), Qt::Key_Left);  // beyond the text: a newline closes line 1
    QCOMPARE(Text(), std::string("ab||"));
    QCOMPARE(ed_->state.caretLine, std::int16_t(2));
    QTest::keyClick(Page(), Qt::Key_Y, Qt::ControlModifier);  // line 2 holds no cell: nothing
    QCOMPARE(Text(), std::string("ab||"));
    QTest::keyClick(Page(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Page(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Text(), std::string("|"));
    QVERIFY(!ed_->state.documentSaved);
  }

  // Ctrl must stay held from Ctrl+Q to the second key: QTest presses Ctrl again for each click, which
  // ends the prefix, while events that carry Ctrl without pressing it again keep it.
  void quickPrefixNeedsCtrlHeld() {
    const std::string threePages = Letters('a', 64) + "ab";
    Build(threePages);
    GoToPage(3);
    QTest::keyClick(Page(), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(Page(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(ed_->page.currentPage, 2);  // the prefix was ended: one page back

    GoToPage(3);
    QTest::keyPress(Page(), Qt::Key_Control);
    for (int key : {Qt::Key_Q, Qt::Key_R}) {
      std::unique_ptr<QKeyEvent> press(NewKeyEvent(QEvent::KeyPress, key, false, Qt::ControlModifier));
      QCoreApplication::sendEvent(Page(), press.get());
      std::unique_ptr<QKeyEvent> release(NewKeyEvent(QEvent::KeyRelease, key, false, Qt::ControlModifier));
      QCoreApplication::sendEvent(Page(), release.get());
    }
    QTest::keyRelease(Page(), Qt::Key_Control);
    QCOMPARE(ed_->page.currentPage, 1);  // the start of the text
    QCOMPARE(ed_->state.caretLine, std::int16_t(0));
    QCOMPARE(ed_->state.caretCell, std::int16_t(0));
  }

  // A repeating PgDn pages on until a real release arrives; the repeats that queued up meanwhile are dropped
  // and the caret keeps its place.
  void continuousPagingStopsAtTheFirstRealRelease() {
    Build(Letters('a', 6 * 32) + "ab");
    Caret(2, 1);
    // What X11 sends while a key is held: release and press pairs marked as repeats, then the real release.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::postEvent(Page(), NewKeyEvent(QEvent::KeyRelease, Qt::Key_PageDown, true));
      QCoreApplication::postEvent(Page(), NewKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, true));
    }
    QCoreApplication::postEvent(Page(), NewKeyEvent(QEvent::KeyRelease, Qt::Key_PageDown, false));
    std::unique_ptr<QKeyEvent> repeat(NewKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, true));
    QCoreApplication::sendEvent(Page(), repeat.get());
    QCOMPARE(ed_->page.currentPage, 2);
    QCoreApplication::processEvents();
    QCOMPARE(ed_->page.currentPage, 2);  // the queued repeats did not page on afterwards
    QCOMPARE(ed_->state.caretLine, std::int16_t(2));
    QCOMPARE(ed_->state.caretCell, std::int16_t(1));
  }

  void continuousPagingRunsToTheEndsOfTheText() {
    Build(Letters('a', 6 * 32) + "ab");
    Caret(3, 2);
    // The repeat's own release and press pairs are no release of the key.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::postEvent(Page(), NewKeyEvent(QEvent::KeyRelease, Qt::Key_PageDown, true));
      QCoreApplication::postEvent(Page(), NewKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, true));
    }
    std::unique_ptr<QKeyEvent> down(NewKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, true));
    QCoreApplication::sendEvent(Page(), down.get());
    QCOMPARE(ed_->page.currentPage, 7);
    std::unique_ptr<QKeyEvent> up(NewKeyEvent(QEvent::KeyPress, Qt::Key_F, true, Qt::ControlModifier));
    QCoreApplication::sendEvent(Page(), up.get());
    QCOMPARE(ed_->page.currentPage, 1);
    QCOMPARE(ed_->state.caretLine, std::int16_t(3));
    QCOMPARE(ed_->state.caretCell, std::int16_t(2));
  }

  void inputMethodCommitGoesInAtTheCaret() {
    Build("");
    SendInputMethod(Page(), QStringLiteral("にほんご"), {});
    QVERIFY(ed_->input.converting);
    SendInputMethod(Page(), QStringLiteral("日本語"), {});
    SendInputMethod(Page(), {}, QStringLiteral("日本語"));
    QVERIFY(!ed_->input.converting);
    QCOMPARE(ed_->state.lastPos, 2);
    const std::string bytes(reinterpret_cast<const char*>(ed_->text.bytes.get()), 6);
    QCOMPARE(bytes, std::string("\x93\xFA\x96\x7B\x8C\xEA"));
    QCOMPARE(ed_->state.caretCell, std::int16_t(3));
    QVERIFY(shell_->boxes.empty());
  }

  void inputMethodCharactersWithoutShiftJisAreNamed() {
    Build("ab");
    Caret(0, 1);
    SendInputMethod(Page(), {}, QStringLiteral("😀"));
    QCOMPARE(Text(), std::string("a?b"));  // 〓, which the grid notation has no letter for
    QCOMPARE(ed_->text.Word(1), std::uint16_t(0xAC81));
    QCOMPARE(shell_->boxes.size(), size_t(1));
    QVERIFY(QString::fromStdString(shell_->boxes[0].text).endsWith(QStringLiteral("😀 U+1F600")));
  }

  // A commit brings the look-alikes Linux input methods type; the copy gives them back as they came.
  void inputMethodLookAlikesComeBackOnTheClipboard() {
    Build("");
    SendInputMethod(Page(), {}, QString::fromUtf8("〜¥"));
    QVERIFY(shell_->boxes.empty());
    QCOMPARE(ed_->text.Word(0), std::uint16_t(0x6081));  // ～ in code page 932
    ed_->state.marks = {0, ed_->state.lastPos};
    QVERIFY(CopyBlock(*ed_));
    QCOMPARE(QString::fromStdString(shell_->ClipboardText().value_or("")), QString::fromUtf8("〜¥"));
  }

  void inputMethodCommitWhileAMessageBoxIsOpenIsDropped() {
    Build("ab");
    ed_->process.messageBoxOpen = true;
    SendInputMethod(Page(), {}, QStringLiteral("日"));
    QCOMPARE(Text(), std::string("ab"));
    QVERIFY(ed_->state.documentSaved);
  }

  // Without the input method printable keys type as its strings do, through the free caret's filling.
  void printableKeysTypeWithoutTheInputMethod() {
    Build("ab");
    Caret(1, 1);
    QTest::keyClicks(Page(), QStringLiteral("x1"));
    // Line 0 closed, a fill cell, then each key's character in a cell of its own; the caret behind them.
    QCOMPARE(Text(), std::string("ab|.??"));
    QCOMPARE(ed_->text.Word(ed_->state.lastPos - 1), std::uint16_t('x'));
    QCOMPARE(ed_->text.Word(ed_->state.lastPos), std::uint16_t('1'));
    QCOMPARE(ed_->state.caretLine, std::int16_t(1));
    QCOMPARE(ed_->state.caretCell, std::int16_t(3));
    QVERIFY(!ed_->state.documentSaved);
    // Keys with a command keep it: Enter breaks the line, nothing typed.
    QTest::keyClick(Page(), Qt::Key_Return);
    QCOMPARE(Text(), std::string("ab|.??|"));
  }

  // Characters typed in a row without the input method are one undo step; Enter ends the run.
  void typedCharactersAreUndoneTogether() {
    Build("");
    QTest::keyClicks(Page(), QStringLiteral("abcdef"));
    QCOMPARE(Text(), std::string("??????"));
    QTest::keyClick(Page(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(), std::string(""));
    QTest::keyClick(Page(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Text(), std::string("??????"));
    QTest::keyClick(Page(), Qt::Key_Return);
    QTest::keyClicks(Page(), QStringLiteral("gh"));
    QCOMPARE(Text(), std::string("??????|??"));
    QTest::keyClick(Page(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(), std::string("??????|"));
    QTest::keyClick(Page(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Text(), std::string("??????"));
  }

  void insertKeyOnlyTellsTheMode() {
    Build("ab");
    QTest::keyClick(Page(), Qt::Key_Insert);
    QCOMPARE(shell_->Texts(), std::vector<std::string>{"常に挿入モードです。"});
    QCOMPARE(Text(), std::string("ab"));
  }

  void escapeOpensThePopupMenu() {
    Build("ab");
    QTest::keyClick(Page(), Qt::Key_Escape);
    QMenu* popup = main_->PopupMenu();
    QTRY_VERIFY(popup->isVisible());
    const QPoint corner = Page()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(popup->pos(), corner);
    popup->close();
  }

  // Tab opens the spot input across the page below the caret; Enter inserts and keeps it open, Enter on an
  // empty line breaks the line, Esc closes it and the caret box is drawn plain again.
  void spotInputInsertsLineByLine() {
    Build("ab");
    Caret(0, 1);
    bool checked = false;
    QTimer::singleShot(0, [&] {
      CheckSpotInput(checked);
      // Whatever failed, the modal window must not stay open.
      auto* dialog = main_->findChild<TYokoSpotInputDLG*>();
      if (dialog && dialog->isVisible()) dialog->reject();
    });
    QTest::keyClick(Page(), Qt::Key_Tab);
    QVERIFY(checked);
    QVERIFY(!ed_->input.spotInputActive);
    QVERIFY(!main_->findChild<TYokoSpotInputDLG*>()->isVisible());
    QTRY_VERIFY(Page()->hasFocus());  // typing goes on in the page
  }

 private:
  void CheckSpotInput(bool& done) {
    auto* dialog = main_->findChild<TYokoSpotInputDLG*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(ed_->input.spotInputActive);
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog->width(), Page()->width());
    const int below = Page()->mapToGlobal(QPoint(0, 0)).y() + ed_->geometry.charY[1] + ed_->geometry.cellHeight;
    QCOMPARE(dialog->y(), below);
    QLineEdit* edit = dialog->Edit();
    edit->setText(QStringLiteral("ＸＹ"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(Text(), std::string("axyb"));
    QVERIFY(edit->text().isEmpty());
    QVERIFY(dialog->isVisible());
    QTest::keyClick(edit, Qt::Key_Return);  // an empty line: a newline
    QCOMPARE(Text(), std::string("axy|b"));
    QCOMPARE(ed_->state.caretLine, std::int16_t(1));
    QTest::keyClick(edit, Qt::Key_Escape);
    done = true;
  }
};

QTEST_MAIN(TestKeyInput)
#include "test_key_input.moc"
