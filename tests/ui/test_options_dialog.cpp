/*
 * Plays the options dialog as a user would and checks what reaches the editor. A test builds an
 * editor and main window, hands a lambda to Options, and Options runs the real menu command and
 * plays the lambda on the modal dialog it opens. Checks inside the lambda look at the live
 * controls; checks after Options returns look at the settings, geometry and page left in ed_.
 * Message boxes go to a scripted shell, which records them and gives the answers, so no test waits
 * for a person.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "MainWindowFixture.h"
#include "layout/PageGeometry.h"
#include "platform/Fonts.h"
#include "render/PagePainter.h"
#include "settings/FontCheck.h"
#include "settings/forms/Opt_ok.h"
#include "settings/forms/Option.h"

using namespace rxm;
using rxm::test::Child;
using rxm::test::OnModal;

namespace {

// Labels are compared as QString, so the narrow literals with Japanese text have to be decoded as
// UTF-8 first.
QString Utf8(const char* s) { return QString::fromUtf8(s); }

// The scripted shell with a look at the program while a box is open.
class PeekingShell : public test::ScriptedQtShell {
 public:
  std::function<void()> onBox;  // runs as each box opens, when set
  bool oldWindows = false;      // stands for the old system the program was first written for

  // The flag is read at each call, so a test can set it once the shell exists and before the
  // window is made.
  bool IsOldWindows() override { return oldWindows; }

  // The hook runs before the scripted answer is given, so it sees the window as it stands while
  // the question is open. The call then goes on to the base, so the recorded boxes and scripted
  // answers work as with the plain shell.
  BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) override {
    if (onBox) onBox();
    return ScriptedQtShell::MessageBox(owner, text, style);
  }
};

}  // namespace

// The fixture is a private base, which keeps ed_, main_ and shell_ at hand for every test. The
// tests lean on exact defaults, such as 20 cells by 20 lines and FixedSys 14, so a changed default
// shows up here first.
class TestOptionsDialog : public QObject, private test::MainWindowFixture<PeekingShell> {
  Q_OBJECT

 private:
  // The main window as start-up on this system makes it: FixedSys 14, the defaults.
  void Build() {
    // The order matters: the default font goes into the environment after the editor exists and
    // before the window is made from it. The repaint then lays out the first page.
    NewEditor();
    ed_->env.defaultFontName = "FixedSys";
    ed_->env.defaultFontSize = 14;
    QVERIFY(NewWindow());
    RepaintPage(*ed_, true);
  }

  // Runs the options command with inside played on the open dialog; returns whether a dialog opened.
  bool Options(std::function<void(TOptionDLG*)> inside) {
    // QVERIFY and QCOMPARE leave a function without a value, so they cannot stand in one that
    // returns bool. Whether the dialog came up is therefore returned, and the caller wraps the
    // call in QVERIFY.
    bool opened = false;
    // Registered before the command runs, because Run returns only after the modal dialog has
    // closed.
    OnModal([&](QDialog* d) {
      // The cast gives null for a dialog of another class; inside is then skipped and Options
      // returns false.
      auto* dialog = qobject_cast<TOptionDLG*>(d);
      opened = dialog != nullptr;
      if (dialog) inside(dialog);
    });
    main_->Run(Command::OptionSet);
    return opened;
  }

  // The whole screen, not the part left free by panels: the expected limits below are computed
  // from this same size.
  int ScreenHeight() const { return main_->screen()->geometry().height(); }
  int ScreenWidth() const { return main_->screen()->geometry().width(); }

 private Q_SLOTS:
  // Qt Test calls this after each test function, also after a failed one, so the next test starts
  // without a window.
  void cleanup() { CloseWindow(); }

  // Nothing is changed here: the test pins how each control shows the default settings.
  void opensOnTheSettingsWithCancelAsDefault() {
    Build();
    QVERIFY(Options([&](TOptionDLG* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("RXM for Windows"));
      auto* tabs = Child<QTabWidget>(d, "OptionTbNt");
      QCOMPARE(tabs->count(), 5);
      const char* names[] = {"縦・横", "罫線・背景", "ｶｰｿﾙ移動", "栞･ﾌﾞﾛｯｸ", "その他"};
      for (int i = 0; i < 5; ++i) QCOMPARE(tabs->tabText(i), Utf8(names[i]));
      QCOMPARE(Child<QPushButton>(d, "FontBtn")->text(), Utf8("本文フォント"));
      QCOMPARE(Child<QPushButton>(d, "AllOKBtn")->text(), Utf8("すべて設定"));
      auto* cancel = Child<QPushButton>(d, "CancelBtn");
      QCOMPARE(cancel->text(), Utf8("すべてｷｬﾝｾﾙ"));
      // Cancel is both the default button and the focused one, so pressing Enter straight away
      // discards rather than stores.
      QVERIFY(cancel->isDefault());
      QCOMPARE(d->focusWidget(), cancel);
      QCOMPARE(Child<QLabel>(d, "FontNameLbl")->text(), QStringLiteral("FixedSys 14"));

      auto* cells = Child<QScrollBar>(d, "VScrlBar");
      QCOMPARE(cells->minimum(), 4);
      // QCOMPARE wants the same type on both sides. The braces widen the geometry's smaller
      // integer to int and would not compile if the conversion could lose a value.
      QCOMPARE(cells->maximum(), int{ed_->geometry.maxKetaSuu});
      QCOMPARE(cells->value(), 20);
      QCOMPARE(cells->singleStep(), 1);
      QCOMPARE(cells->pageStep(), 4);
      auto* lines = Child<QScrollBar>(d, "HScrlBar");
      QCOMPARE(lines->minimum(), 8);
      QCOMPARE(lines->maximum(), int{ed_->geometry.maxGyouSuu});
      // The bar runs backwards: its value is maximum + minimum - lines. With a maximum of 40, 20
      // lines stand at 40 + 8 - 20 = 28.
      QCOMPARE(lines->value(), lines->maximum() + 8 - 20);  // reversed
      QCOMPARE(Child<QLabel>(d, "KetaSuuLbl")->text(), QStringLiteral("20"));
      QCOMPARE(Child<QLabel>(d, "GyouSuuLbl")->text(), QStringLiteral("20"));
      QCOMPARE(Child<QLabel>(d, "VSpaceLbl")->text(), QStringLiteral("2"));
      QCOMPARE(Child<QLabel>(d, "HSpaceLbl")->text(), QStringLiteral("8"));
      QCOMPARE(Child<QLabel>(d, "VMaxLbl")->text(), QString::number(ed_->geometry.maxKetaSuu));

      QVERIFY(Child<QCheckBox>(d, "KeiChkBox")->isChecked());
      // Button names count from 1 and the stored colours from 0, so KeiRdBtn9 stands for colour 8.
      QVERIFY(Child<QRadioButton>(d, "KeiRdBtn9")->isChecked());  // index 8
      QVERIFY(Child<QRadioButton>(d, "BkRdBtn11")->isChecked());  // index 10
      QVERIFY(Child<QRadioButton>(d, "ShioriRdBtn18")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "BlockRdBtn14")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "BsTypeRdBtn")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "DownFreeRdBtn")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "EndRelativeRdBtn")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "FreeHankakuRdBtn")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "KaiMark2RdBtn")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "KaiGrayRdBtn")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "MSTypeRdBtn")->isChecked());
      QVERIFY(Child<QRadioButton>(d, "CursorRdBtn")->isChecked());
      QVERIFY(Child<QCheckBox>(d, "FastDisplayPageChk")->isChecked());
      QVERIFY(!Child<QCheckBox>(d, "FunctionKeyChk")->isChecked());
      QCOMPARE(Child<QRadioButton>(d, "NoneTypeRdBtn")->text(), Utf8("補正しない"));
      QCOMPARE(Child<QCheckBox>(d, "PosUpdateQueryChk")->text(), Utf8(" カーソル位置更新も文書更新"));
      // Each of the four colour groups must reach its twentieth button, which stands for colour
      // 19.
      for (const char* prefix : {"KeiRdBtn", "BkRdBtn", "ShioriRdBtn", "BlockRdBtn"})
        QVERIFY(Child<QRadioButton>(d, (prefix + std::to_string(20)).c_str()));
    }));
  }

  void reversedBarsAndCrossLimits() {
    Build();
    // Both cell sizes are read before the dialog opens, so the expected limits rest on the font
    // the dialog starts with.
    const int fontHeight = ed_->geometry.cellHeight;
    const int fontWidth = ed_->geometry.cellWidth;
    QVERIFY(Options([&](TOptionDLG* d) {
      auto* lines = Child<QScrollBar>(d, "HScrlBar");
      auto* lineSpacing = Child<QScrollBar>(d, "HSpcScrlBar");
      auto* gyouSuu = Child<QLabel>(d, "GyouSuuLbl");
      // Table of the lines bar's ends: the left end is the most lines, the right end 8.
      const struct {
        QAbstractSlider::SliderAction action;
        // Lines are maximum + 8 - value, so with a maximum of 40 the value 8 gives 40 lines and
        // the value 40 gives 8.
        int expectLines;
      } ends[] = {{QAbstractSlider::SliderToMinimum, lines->maximum()}, {QAbstractSlider::SliderToMaximum, 8}};
      for (const auto& e : ends) {
        // triggerAction moves the bar as a user's action does and also emits actionTriggered,
        // which setValue does not.
        lines->triggerAction(e.action);
        QCOMPARE(gyouSuu->text().toInt(), e.expectLines);
        // The line spacing's maximum follows at once, and its value stays put.
        const int hMax = std::min<int>(MaxHSpaceFor(ScreenWidth(), fontWidth, e.expectLines), 1024);
        // Together with the line above this keeps the limit within 4 to 1024: a computed 2000
        // becomes 1024, and a computed 1 becomes 4, so the bar keeps a usable range on a small
        // screen.
        QCOMPARE(lineSpacing->maximum(), std::max(4, hMax));
        QCOMPARE(Child<QLabel>(d, "HSpcMaxLbl")->text().toInt(), lineSpacing->maximum());
        QCOMPARE(Child<QLabel>(d, "HSpaceLbl")->text(), QStringLiteral("8"));
      }

      auto* cells = Child<QScrollBar>(d, "VScrlBar");
      auto* cellSpacing = Child<QScrollBar>(d, "VSpcScrlBar");
      // The list is read before the first change, so its first entry is the maximum at opening. 12
      // has to stay last, because the check of ketaSuu after OK expects it.
      for (int value : {cells->maximum(), 4, 12}) {
        cells->setValue(value);
        const int vMax = MaxVSpaceFor(ScreenHeight(), fontHeight, value, 17);
        QCOMPARE(cellSpacing->maximum(), std::clamp(vMax, 2, 1024));
        // When the limit drops below the current spacing, the bar pulls its value down with it.
        QVERIFY(cellSpacing->value() <= cellSpacing->maximum());
        QCOMPARE(Child<QLabel>(d, "VSpcMaxLbl")->text().toInt(), cellSpacing->maximum());
      }
      // The widest cell spacing lowers the cells maximum, the cells value within it.
      cellSpacing->triggerAction(QAbstractSlider::SliderToMaximum);
      const int kMax = MaxKetaSuuFor(ScreenHeight(), fontHeight, cellSpacing->value(), 17);
      // The lower bound is the bar's own minimum: a computed 2 gives 4, and a computed 300 gives
      // 254.
      QCOMPARE(cells->maximum(), std::clamp(kMax, 4, 254));
      QVERIFY(cells->value() <= cells->maximum());
      QCOMPARE(Child<QLabel>(d, "VMaxLbl")->text().toInt(), cells->maximum());
      QTest::mouseClick(Child<QPushButton>(d, "AllOKBtn"), Qt::LeftButton);
    }));
    // The lines bar was last sent to its right end, which means 8 lines.
    QCOMPARE(int{ed_->settings.gyouSuu}, 8);
    // The cells were left at 12, unless the widest spacing allows fewer; then the lowered maximum
    // is what gets stored.
    QCOMPARE(int{ed_->settings.ketaSuu}, int{ed_->geometry.maxKetaSuu} < 12 ? int{ed_->geometry.maxKetaSuu} : 12);
    // The window took the new page at once.
    QCOMPARE(main_->Page()->width(), int{ed_->geometry.pageWidth});
  }

  // The four bars of the grid tab are reached by Tab in the order the tab lists them, between the tabs and
  // the font button; a click gives one the focus, which its frame shows; the keys move it.
  void theGridBarsWorkFromTheKeyboard() {
    Build();
    QVERIFY(Options([&](TOptionDLG* d) {
      // Until the dialog is the active window, QApplication::focusWidget() may be null, and the
      // key clicks below need a widget to go to.
      QVERIFY(QTest::qWaitForWindowActive(d));
      QStringList order;
      // The focus starts on Cancel, so the walk ends when Tab comes round to it again. The limit
      // of 60 presses ends the loop if it never does.
      for (int i = 0; i < 60 && (order.isEmpty() || order.back() != QStringLiteral("CancelBtn")); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
      }
      const QStringList bars{"VScrlBar", "HScrlBar", "VSpcScrlBar", "HSpcScrlBar", "FontBtn"};
      const qsizetype first = order.indexOf(bars.front());
      // The position must be above 0, because the tabs come before the bars; a bar that was not
      // reached gives -1 and fails as well.
      QVERIFY2(first > 0, qPrintable(order.join(' ')));
      // mid takes five neighbouring entries, so any other control between the bars breaks the
      // match.
      QCOMPARE(order.mid(first, bars.size()), bars);

      const struct {
        const char* bar;
        Qt::Key less, more;  // one step towards the minimum and the maximum
      } rows[] = {{"VScrlBar", Qt::Key_Up, Qt::Key_Down},
                  {"HScrlBar", Qt::Key_Left, Qt::Key_Right},
                  {"VSpcScrlBar", Qt::Key_Up, Qt::Key_Down},
                  {"HSpcScrlBar", Qt::Key_Left, Qt::Key_Right}};
      for (const auto& r : rows) {
        auto* bar = Child<QScrollBar>(d, r.bar);
        // Cancel takes the focus first, so that the picture of the bar is taken without it.
        Child<QPushButton>(d, "CancelBtn")->setFocus();
        const QImage unfocused = bar->grab().toImage();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
        QVERIFY2(bar->hasFocus(), r.bar);
        // The focus shows: the bar is drawn with a frame it has not without the focus.
        const QImage focused = bar->grab().toImage();
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
          for (int x = 0; x < focused.width(); ++x) changed += focused.pixel(x, y) != unfocused.pixel(x, y);
        // The shorter side of the bar sets the least number of changed pixels: a bar of 16 by 200
        // needs 16, so a few stray pixels do not pass for a frame.
        QVERIFY2(changed >= std::min(bar->width(), bar->height()), r.bar);

        // From the middle, each key's move within the bar's range.
        const int lo = bar->minimum(), hi = bar->maximum();
        const struct {
          Qt::Key key;
          int by;      // steps from where the bar stands
          bool toEnd;  // to the end the sign of by names instead
        } keys[] = {{r.more, 1, false},          {r.less, -1, false},         {Qt::Key_PageDown, 4, false},
                    {Qt::Key_PageUp, -4, false}, {Qt::Key_PageUp, -4, false}, {Qt::Key_Home, -1, true},
                    {Qt::Key_End, 1, true}};
        // The keys run in table order, each from where the last one left the bar. In a range of 4
        // to 24 the bar starts at 14 and goes to 15, 14, 18, 14, 10, 4 and 24.
        bar->setValue((lo + hi) / 2);
        for (const auto& k : keys) {
          // Worked out before the key is sent, since it starts from the bar's current value. The
          // clamp covers short ranges, where a page step of 4 stops at the end.
          const int expect = k.toEnd ? (k.by < 0 ? lo : hi) : std::clamp(bar->value() + k.by, lo, hi);
          QTest::keyClick(bar, k.key);
          QVERIFY2(bar->value() == expect, qPrintable(QStringLiteral("%1 key %2: %3, not %4")
                                                          .arg(QString::fromLatin1(r.bar))
                                                          .arg(int{k.key}, 0, 16)
                                                          .arg(bar->value())
                                                          .arg(expect)));
        }
      }
    }));
  }

  void enterOnAControlCancels() {
    Build();
    QVERIFY(Options([&](TOptionDLG* d) {
      // This gives the dialog an unsaved change, so that the 20 found afterwards proves Enter
      // threw it away.
      Child<QScrollBar>(d, "VScrlBar")->setValue(10);
      auto* tabs = Child<QTabWidget>(d, "OptionTbNt");
      // The check box can take the focus only while its tab page is shown.
      tabs->setCurrentIndex(1);
      auto* box = Child<QCheckBox>(d, "KeiChkBox");
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Return);
      // The dialog is already hidden while the lambda still runs, but the object is alive, so its
      // result can be read.
      QVERIFY(!d->isVisible());
      QCOMPARE(d->result(), int{QDialog::Rejected});
    }));
    QCOMPARE(int{ed_->settings.ketaSuu}, 20);
    QVERIFY(ed_->state.documentSaved);
  }

  void theTabLastShownReopens() {
    Build();
    // OK is not pressed: the tab is kept in dialogMemory, apart from the settings.
    QVERIFY(Options([&](TOptionDLG* d) { Child<QTabWidget>(d, "OptionTbNt")->setCurrentIndex(3); }));
    QCOMPARE(ed_->dialogMemory.optionTab, 3);
    QVERIFY(Options([&](TOptionDLG* d) { QCOMPARE(Child<QTabWidget>(d, "OptionTbNt")->currentIndex(), 3); }));
  }

  void coloursAndChecksAreStoredOnOk() {
    Build();
    QVERIFY(Options([&](TOptionDLG* d) {
      Child<QTabWidget>(d, "OptionTbNt")->setCurrentIndex(1);
      // A real mouse click needs the button's page on show, hence the change of tab first. The
      // later buttons use click(), which also works on pages that are not shown.
      QTest::mouseClick(Child<QRadioButton>(d, "KeiRdBtn3"), Qt::LeftButton, {}, QPoint(4, 4));
      QCOMPARE(Child<QLabel>(d, "KeiLbl1")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
      Child<QRadioButton>(d, "BkRdBtn20")->click();
      QCOMPARE(Child<QWidget>(d, "KeiPnl")->palette().color(QPalette::Window), QColor(255, 255, 255));
      Child<QCheckBox>(d, "KeiChkBox")->click();
      QVERIFY(Child<QLabel>(d, "KeiLbl1")->isHidden());
      Child<QRadioButton>(d, "BlockRdBtn5")->click();
      QCOMPARE(Child<QLabel>(d, "BlockBeginLbl")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
      Child<QCheckBox>(d, "ShioriDisplayChkBox")->click();
      // isHidden asks about the label itself. isVisible would also be false for a label whose tab
      // page is merely not the current one, and would prove nothing.
      QVERIFY(Child<QLabel>(d, "ShioriMarkLbl")->isHidden());
      QVERIFY(Child<QLabel>(d, "ShioriLbl")->isHidden());
      Child<QRadioButton>(d, "NonBsTypeRdBtn")->click();
      Child<QRadioButton>(d, "KaiMark1RdBtn")->click();
      Child<QRadioButton>(d, "KaiBlackRdBtn")->click();
      Child<QRadioButton>(d, "JSTypeRdBtn")->click();
      Child<QRadioButton>(d, "CutCopyRdBtn")->click();
      Child<QCheckBox>(d, "FastDisplayPageChk")->click();
      auto* colour = Child<QComboBox>(d, "BodyColorCbBox");
      colour->setCurrentIndex(13);
      // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
      // the test emits it to reach the dialog's handler.
      Q_EMIT colour->activated(13);
      QCOMPARE(Child<QLabel>(d, "HonLbl")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
      Child<QPushButton>(d, "AllOKBtn")->click();
    }));
    const Settings& s = ed_->settings;
    QCOMPARE(int{s.keiColor}, 2);
    QCOMPARE(int{s.bkColor}, 19);
    QVERIFY(!s.keiDisplay);
    QCOMPARE(int{s.blockColor}, 4);
    QVERIFY(!s.shioriDisplay);
    QVERIFY(!s.upKeyType);
    QCOMPARE(int{s.kaigyouMarkType}, 1);
    QCOMPARE(s.kaigyouMarkColor, 0u);
    QCOMPARE(int{s.xcAssign}, 1);
    QCOMPARE(int{s.fastDisplayPage}, 0);
    // The stored colour has red in its lowest byte, so QColor(255, 0, 0) becomes 0x000000FF.
    QCOMPARE(s.bodyFont.color, 0x000000FFu);
    // JS type does not suit FixedSys: the question came, and the unscripted answer kept the choice.
    QCOMPARE(int{s.quotationType}, 2);
    QCOMPARE(shell_->boxes.size(), std::size_t{1});
    // Storing changed options marks the document as unsaved, in contrast to the cancelled dialog
    // above.
    QVERIFY(!ed_->state.documentSaved);
  }

  // The hanging punctuation box of the その他 tab: off at first; checked and OK, the page follows it.
  void theHangingPunctuationBox() {
    Build();
    std::string line;
    // Twenty full-width characters of two bytes each fill one line of the default 20 cells, so the
    // mark after them has to wrap to the second line.
    for (int i = 0; i < 20; ++i) line += "\x82\xa0";
    test::SetText(*ed_, line + "\x81\x42");  // a full line and 。
    RepaintPage(*ed_, true);
    QCOMPARE(int{ed_->page.lineCells[1]}, 1);
    QVERIFY(Options([&](TOptionDLG* d) {
      auto* tabs = Child<QTabWidget>(d, "OptionTbNt");
      auto* box = Child<QCheckBox>(d, "HangingPunctuationChk");
      QCOMPARE(box->text(), Utf8(" 句読点のぶら下げ"));
      QVERIFY(tabs->widget(4)->isAncestorOf(box));
      QVERIFY(!box->isChecked());
      box->click();
      Child<QPushButton>(d, "AllOKBtn")->click();
    }));
    QVERIFY(ed_->options.hangingPunctuation);
    // No repaint is asked for here: the command itself laid the page out again. The mark now hangs
    // as the 21st cell of the first line and the second line is empty.
    QCOMPARE(int{ed_->page.lineCells[0]}, 21);
    QCOMPARE(int{ed_->page.lineCells[1]}, 0);
    QVERIFY(Options([&](TOptionDLG* d) { QVERIFY(Child<QCheckBox>(d, "HangingPunctuationChk")->isChecked()); }));
  }

  void theFontButtonRefusesAndReopensOnTheRefusedFont() {
    Build();
    std::deque<std::optional<QFont>> answers;
    QFont vertical(QStringLiteral("@IPAGothic"));
    vertical.setPointSize(10);
    QFont huge(QStringLiteral("IPAMincho"));
    huge.setPointSize(400);
    // One answer for each time the chooser is asked: a name refused for its @, a size refused as
    // too tall, then nullopt for a cancelled chooser. The count must match, since front() on an
    // empty deque is undefined.
    answers = {vertical, huge, std::nullopt};
    std::vector<QString> offered;
    QVERIFY(Options([&](TOptionDLG* d) {
      d->SetFontChooser([&](const QFont& initial, QWidget*) {
        offered.push_back(initial.family());
        auto a = answers.front();
        answers.pop_front();
        return a;
      });
      // A single click leads to all three questions, because each refusal opens the chooser again
      // until it is cancelled.
      Child<QPushButton>(d, "FontBtn")->click();
      QCOMPARE(d->focusWidget(), Child<QPushButton>(d, "CancelBtn"));
      QCOMPARE(Child<QLabel>(d, "FontNameLbl")->text(), QStringLiteral("FixedSys 14"));
      // OK is pressed although no font was accepted, to show that a refused one leaves nothing
      // behind to store.
      Child<QPushButton>(d, "AllOKBtn")->click();
    }));
    QCOMPARE(shell_->Texts(), (std::vector<std::string>{FontRefusalText(FontRefusal::UnsuitableName, "@"),
                                                        FontRefusalText(FontRefusal::TooTall, "")}));
    QCOMPARE(shell_->boxes[0].style, BoxStyle::Warning);
    QCOMPARE(shell_->boxes[0].owner, BoxOwner::MainWindow);
    // First the current font's family, then each refused font again.
    QCOMPARE(offered.size(), std::size_t{3});
    // The settings name FixedSys, but the chooser is given the real family that stands for it, so
    // this test needs the IPA fonts installed.
    QCOMPARE(offered[0], QStringLiteral("IPAGothic"));
    QCOMPARE(offered[1], QStringLiteral("@IPAGothic"));
    QCOMPARE(offered[2], QStringLiteral("IPAMincho"));
    QCOMPARE(ed_->settings.bodyFont, (FontSpec{"FixedSys", 0, 14, 0}));
  }

  void anAcceptedFontRecomputesTheMaxima() {
    Build();
    const int before = ed_->geometry.maxKetaSuu;
    QVERIFY(Options([&](TOptionDLG* d) {
      d->SetFontChooser([](const QFont&, QWidget*) {
        QFont f(QStringLiteral("IPAMincho"));
        f.setPointSize(8);
        f.setBold(true);
        return std::optional<QFont>(f);
      });
      Child<QPushButton>(d, "FontBtn")->click();
      QCOMPARE(Child<QLabel>(d, "FontNameLbl")->text(), QStringLiteral("IPAMincho 8"));
      QVERIFY(Child<QScrollBar>(d, "VScrlBar")->maximum() > before);  // a smaller font leaves room for more
      // An accepted font moves the focus to the OK button, where a cancelled chooser puts it on
      // Cancel.
      QCOMPARE(d->focusWidget(), Child<QPushButton>(d, "AllOKBtn"));
      QCOMPARE(Child<QLabel>(d, "HonLbl")->font().bold(), true);
      Child<QPushButton>(d, "AllOKBtn")->click();
    }));
    // Bold is stored as 0x01 in the last field of the font's settings.
    QCOMPARE(ed_->settings.bodyFont, (FontSpec{"IPAMincho", 0, 8, 0x01}));
    QVERIFY(int{ed_->geometry.maxKetaSuu} > before);
    // The cell height must come from the font the window now draws with, not from the one it
    // started with.
    QCOMPARE(ed_->geometry.cellHeight, MeasureFontHeight(main_->Display().BodyFont()));
  }

  void theLogicalNameStaysForItsOwnFamily() {
    Build();
    QVERIFY(Options([&](TOptionDLG* d) {
      d->SetFontChooser([](const QFont& initial, QWidget*) {
        QFont f = initial;  // the family FixedSys stands for, a size larger
        f.setPointSize(16);
        return std::optional<QFont>(f);
      });
      Child<QPushButton>(d, "FontBtn")->click();
      Child<QPushButton>(d, "AllOKBtn")->click();
    }));
    // The chooser returned the real family, yet the settings keep the name FixedSys and take only
    // the new size.
    QCOMPARE(ed_->settings.bodyFont, (FontSpec{"FixedSys", 0, 16, 0}));
  }

  void theResetQuestionShowsOnlyTheBackground() {
    Build();
    // A pixel on the rightmost ruled line, halfway down the grid.
    const QPoint onRule(ed_->geometry.ruleX.back(), ed_->geometry.ruleY[10] + 3);
    const QColor background(255, 251, 240);
    QColor duringQuestion;
    // The page is grabbed from inside the message box call, the one moment at which the question
    // is open.
    shell_->onBox = [&] { duringQuestion = main_->Page()->grab().toImage().pixelColor(onRule); };
    // No keeps the options as they are, so the rule's colour after the question can be compared
    // with the usual one.
    shell_->answers = {BoxAnswer::No};
    main_->Run(Command::OptionInitialize);
    QCOMPARE(duringQuestion, background);
    QCOMPARE(shell_->Texts(), std::vector<std::string>{"オプションをすべて初期化しますか？"});
    // Answered No, the page is painted as before.
    QCOMPARE(main_->Page()->grab().toImage().pixelColor(onRule), QColor(192, 220, 192));
  }

  void theOldSystemKeepsSystemAndShowsTheNotice() {
    // Build is not used, because the old system and its default font must be set between making
    // the editor and making the window.
    NewEditor();
    shell_->oldWindows = true;
    ed_->env.defaultFontName = "System";
    ed_->env.defaultFontSize = 10;
    QVERIFY(NewWindow());
    RepaintPage(*ed_, true);
    QString offered;
    QVERIFY(Options([&](TOptionDLG* d) {
      d->SetFontChooser([&](const QFont& initial, QWidget*) {
        offered = initial.family();
        QFont f = initial;
        f.setPointSize(12);
        return std::optional<QFont>(f);
      });
      Child<QPushButton>(d, "FontBtn")->click();
      Child<QPushButton>(d, "AllOKBtn")->click();
    }));
    QCOMPARE(offered, QStringLiteral("IPAGothic"));  // "System" is offered as the family FixedSys stands for
    // The name System survives in the same way as FixedSys does: the family returned is the one
    // offered, so only the size changes.
    QCOMPARE(ed_->settings.bodyFont, (FontSpec{"System", 0, 12, 0}));
    // The notice closed itself at its first tick: nothing modal is left.
    QVERIFY(!QApplication::activeModalWidget());
    // The notice must be gone as a child of the window, not just hidden.
    QVERIFY(!main_->findChild<TOptionSetOkDLG*>());
  }

  void theSettingsNoticeClosesItself() {
    Build();
    QElapsedTimer clock;
    clock.start();
    ShowOptionSetOkNotice(*main_, QColor(255, 251, 240));
    // The call returns only once the notice has closed. Five seconds is a generous upper limit for
    // a slow machine, not the time the notice is meant to stay.
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!main_->findChild<TOptionSetOkDLG*>());
  }
};

// The macro writes a main that creates the application and runs the private slots as tests, apart
// from reserved names such as cleanup.
QTEST_MAIN(TestOptionsDialog)
#include "test_options_dialog.moc"
