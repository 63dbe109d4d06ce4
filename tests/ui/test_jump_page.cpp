/*
 * Drives the page-jump dialog through the real main window and checks the page that results. Build
 * makes a text of known length and opens the window; Jump hooks a callback onto the next modal
 * dialog, runs the command and reports whether a dialog came up. A callback works the controls
 * while the command is still blocked in the dialog, so it has to end the dialog by a key before
 * the page in ed_ can be checked. Windows are closed by cleanup, after each test and between table
 * rows.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "render/PagePainter.h"
#include "search/forms/Jumppage.h"

using namespace rxm;
using rxm::test::Child;
using rxm::test::OnModal;

class TestJumpPage : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // A text of pages full pages of あ and a short last one; none for 0.
  void Build(int pages) {
    NewEditor();
    std::string text;
    // 400 characters fill a page, at two Shift-JIS bytes each: Build(5) gives 2010 characters, so
    // six pages with ten characters on the last.
    for (int i = 0; i < 400 * pages + 10; ++i) text += "\x82\xA0";
    if (pages > 0) test::SetText(*ed_, text);
    QVERIFY(NewWindow());
    RepaintPage(*ed_, true);
  }

  // Runs the command with keys typed into the dialog; returns whether a dialog opened.
  bool Jump(std::function<void(QDialog*)> inside) {
    bool opened = false;
    // Hooked up before the command runs, since Run does not return until a modal dialog is closed;
    // a null d means none appeared.
    OnModal([&](QDialog* d) {
      opened = d != nullptr;
      if (d) inside(d);
    });
    main_->Run(Command::JumpPage);
    QTest::qWait(0);
    return opened;
  }

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  void anEmptyTextOpensNoDialog() {
    Build(0);
    QVERIFY(!Jump([](QDialog*) {}));
  }

  void showsPageOneAndTheReversedScrollBar() {
    Build(3);
    QVERIFY(Jump([&](QDialog* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("RXM for Windows"));
      QCOMPARE(Child<QLabel>(d, "PageLbl")->text(), QStringLiteral("《 指定ページへ 》"));
      QCOMPARE(Child<QPushButton>(d, "CancelBtn")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
      QVERIFY(Child<QPushButton>(d, "OKBtn")->isDefault());
      auto* bar = Child<QScrollBar>(d, "PageScrlBar");
      auto* edit = Child<QLineEdit>(d, "PageMskEdt");
      QVERIFY(Child<QRadioButton>(d, "RdBtn500")->isChecked());
      QCOMPARE(Child<QRadioButton>(d, "RdBtn500")->text(), QStringLiteral(" 500"));
      QCOMPARE(edit->text(), QStringLiteral("1"));
      QCOMPARE(d->focusWidget(), edit);
      QCOMPARE(bar->minimum(), 1);
      QCOMPARE(bar->maximum(), 500);
      QCOMPARE(bar->value(), 500);  // the right end shows page 1
      QCOMPARE(bar->pageStep(), 10);
      bar->triggerAction(QAbstractSlider::SliderToMinimum);
      QCOMPARE(edit->text(), QStringLiteral("500"));
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      // The page is the maximum plus one minus the bar's value: a page step takes the value from 1
      // to 11, and 501 - 11 = 490.
      QCOMPARE(edit->text(), QStringLiteral("490"));
      bar->triggerAction(QAbstractSlider::SliderToMaximum);
      QCOMPARE(edit->text(), QStringLiteral("1"));

      QTest::mouseClick(Child<QRadioButton>(d, "RdBtn1000"), Qt::LeftButton);
      QCOMPARE(bar->maximum(), 1000);
      // The thumb moves to the new right end so that page 1 stays chosen: 1001 - 1000 = 1.
      QCOMPARE(bar->value(), 1000);
      QCOMPARE(edit->text(), QStringLiteral("1"));
      bar->triggerAction(QAbstractSlider::SliderToMinimum);
      QCOMPARE(edit->text(), QStringLiteral("1000"));
      // Cancelled while the edit shows 1000, so the page checked afterwards must still be 1.
      QTest::keyClick(d, Qt::Key_Escape);
    }));
    QCOMPARE(ed_->page.currentPage, 1);

    // The range chosen stays for the next time.
    QVERIFY(Jump([&](QDialog* d) {
      QVERIFY(Child<QRadioButton>(d, "RdBtn1000")->isChecked());
      QCOMPARE(Child<QScrollBar>(d, "PageScrlBar")->maximum(), 1000);
      QCOMPARE(Child<QScrollBar>(d, "PageScrlBar")->value(), 1000);
      QCOMPARE(Child<QLineEdit>(d, "PageMskEdt")->text(), QStringLiteral("1"));
    }));
  }

  void enterAnywhereAcceptsEscapeCancels() {
    const struct Case {
      const char* what;
      const char* typed;  // replaces the edit's text
      const char* focus;  // the control holding the focus when the key comes
      Qt::Key key;
      std::int32_t page;
    } cases[] = {
        {"a page by Enter in the edit", "3", "PageMskEdt", Qt::Key_Return, 3},
        {"Enter on the focused cancel button", "2", "CancelBtn", Qt::Key_Enter, 2},
        {"Enter on a range button", "4", "RdBtn9999", Qt::Key_Return, 4},
        {"beyond the last page: the last one", "9999", "PageMskEdt", Qt::Key_Return, 6},
        {"Escape", "3", "PageMskEdt", Qt::Key_Escape, 1},
        {"an empty edit", "", "PageMskEdt", Qt::Key_Return, 1},
    };
    for (const Case& c : cases) {
      Build(5);
      QVERIFY(Jump([&](QDialog* d) {
        auto* edit = Child<QLineEdit>(d, "PageMskEdt");
        edit->clear();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QWidget* focus = Child<QWidget>(d, c.focus);
        focus->setFocus();
        QTest::keyClick(focus, c.key);
        QVERIFY2(!d->isVisible(), c.what);
      }));
      QVERIFY2(ed_->page.currentPage == c.page, c.what);
      QVERIFY2(ed_->state.caretLine == 0 || c.page == 1, c.what);
      // Qt Test calls cleanup once per test function, so each row closes its own window before the
      // next Build.
      cleanup();
    }
  }

  void blanksBetweenDigitsAreRefused() {
    Build(5);
    QVERIFY(Jump([&](QDialog* d) {
      auto* edit = Child<QLineEdit>(d, "PageMskEdt");
      edit->clear();
      QTest::keyClick(edit, Qt::Key_1);
      QTest::keyClick(edit, Qt::Key_Right);  // leaves a blank
      QTest::keyClick(edit, Qt::Key_2);
      // displayText keeps the mask's blanks; text() would drop them and read 12.
      QCOMPARE(edit->displayText(), QStringLiteral("1_2_"));
      QTest::keyClick(edit, Qt::Key_Return);
      QVERIFY(d->isVisible());  // refused: the dialog stays
      QCOMPARE(shell_->Texts(), std::vector<std::string>{"ページ番号は数字だけで入力してください。"});
      // The refused Enter left the dialog running, so Escape must end it or Jump would not return.
      QTest::keyClick(edit, Qt::Key_Escape);
    }));
    QCOMPARE(ed_->page.currentPage, 1);
  }
};

QTEST_MAIN(TestJumpPage)
#include "test_jump_page.moc"
