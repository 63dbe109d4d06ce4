/*
 * Drives the search and replace dialogs, and the bars that ask at each match, in a real main
 * window, and checks their texts, key handling, lists and placing and what they leave in the text.
 * Run does not return while a dialog is open, so a test first makes a ModalScript with its steps
 * and then calls Run; the script acts on the dialogs from inside their own loops. Type and Press
 * build the common steps, and other steps are lambdas that check the dialog on the way. Build
 * opens the window on a given text, and cleanup closes it.
 */
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

using namespace rxm;
using rxm::test::Child;

namespace {

// Runs one step on each dialog as it is shown, in order (the bars are shown again and again); a dialog
// shown with no step left is closed, and counted.
class ModalScript : public QObject {
 public:
  explicit ModalScript(std::deque<std::function<void(QDialog*)>> steps) : steps_(std::move(steps)) {
    // A filter on the application sees the events of all objects in the main thread, so dialogs
    // made deep inside Run are caught without a pointer to them. Two scripts alive together would
    // both act on one dialog, so a test that needs several gives the earlier ones a block of their
    // own.
    qApp->installEventFilter(this);
  }
  ~ModalScript() override { qApp->removeEventFilter(this); }
  std::vector<QString> shown;  // the object names of the dialogs shown
  int unscripted = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && event->type() == QEvent::Show) {
      shown.push_back(dialog->objectName());
      // Guards the delay until the timer fires: if the dialog has been deleted by then, the
      // pointer is null and the step is dropped.
      QPointer<QDialog> d = dialog;
      std::function<void(QDialog*)> step;
      if (!steps_.empty()) {
        step = std::move(steps_.front());
        steps_.pop_front();
      }
      // The Show event comes before exec enters its loop, too early to end the dialog. A zero
      // timer puts the step off until that loop runs, when the dialog is up and can take keys.
      QTimer::singleShot(0, this, [this, d, step] {
        if (!d) return;
        if (step) {
          step(d);
        } else {
          ++unscripted;
        }
        // Ends the loop of a dialog that its step left open, so that Run returns instead of
        // hanging. Steps that just check something rely on this to close their dialog.
        if (d->isVisible()) d->reject();
      });
    }
    return false;
  }

 private:
  std::deque<std::function<void(QDialog*)>> steps_;
};

// Types text into a combo box's edit as the input method commits it.
void Commit(QComboBox* box, const QString& text) {
  QInputMethodEvent commit;
  // The text goes in as one committed string, as kana and kanji do, with no key events. sendEvent
  // delivers it at once, so the edit holds it on return.
  commit.setCommitString(text);
  QCoreApplication::sendEvent(box->lineEdit(), &commit);
}

// A step that replaces a box's text by typing, then presses a key on the control named focus.
std::function<void(QDialog*)> Type(const char* box, const QString& text, const char* focus, Qt::Key key) {
  return [=](QDialog* d) {
    auto* b = Child<QComboBox>(d, box);
    b->setFocus();
    // Selecting everything first makes the committed text replace what an earlier run left in the
    // box; without it the two would be joined.
    b->lineEdit()->selectAll();
    Commit(b, text);
    QWidget* f = Child<QWidget>(d, focus);
    // The key goes to the named control, which may differ from the box typed into: Return on OKBtn
    // or CanselBtn tests the button, Return on the box tests the default button.
    f->setFocus();
    QTest::keyClick(f, key);
  };
}

// A step that presses key on a bar, which must answer it.
std::function<void(QDialog*)> Press(Qt::Key key) {
  return [=](QDialog* d) {
    // The key goes to the focused button if there is one, otherwise to the bar itself.
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, key);
    // Checked before ModalScript would close the bar, so a key that the bar ignores fails here and
    // is not hidden by that reject.
    QVERIFY2(!d->isVisible(), "the bar did not take the key");
  };
}

}  // namespace

// QObject has to be the first base, as moc requires. QtTest runs the private slots as tests and
// calls cleanup after each, while Build and Cells stand outside the slots section and so are not
// run as tests.
class TestSearchDialogs : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // The text on page 1 (and on), the caret at line 0, cell 0.
  void Build(const std::string& cp932) {
    NewEditor();
    test::SetText(*ed_, cp932);
    QVERIFY(NewWindow());
    main_->show();
    RepaintPage(*ed_, true);
  }

  // The whole text as raw bytes. lastPos is the index of the last cell and a cell is two bytes, so
  // six characters give lastPos 5 and 2 * (5 + 1) = 12 bytes.
  std::string Cells() const {
    return {reinterpret_cast<const char*>(ed_->text.bytes.get()), 2 * static_cast<std::size_t>(ed_->state.lastPos + 1)};
  }

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  void theDialogShowsItsModeAndOrder() {
    Build("xy");
    for (const bool replace : {false, true}) {
      // The lambda captures by reference, which is sound because Run finishes inside the same pass
      // of the loop, while replace and the test are still in scope.
      ModalScript script({[&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("RXM for Windows"));
        QCOMPARE(Child<QLabel>(d, "SearchLbl")->text(),
                 replace ? QStringLiteral("置き換え前の文字列") : QStringLiteral("検索する文字列"));
        QCOMPARE(Child<QLabel>(d, "ReplaceLbl")->text(), QStringLiteral("置き換え後の文字列"));
        QCOMPARE(Child<QLabel>(d, "ReplaceLbl")->isEnabled(), replace);
        auto* search = Child<QComboBox>(d, "SearchCbBox");
        auto* replacement = Child<QComboBox>(d, "ReplaceCbBox");
        QCOMPARE(replacement->isEnabled(), replace);
        // The colours must match exactly when the box is disabled: while searching, the unused box
        // is painted like the dialog behind it.
        QCOMPARE(replacement->palette().color(QPalette::Base) == d->palette().color(QPalette::Window), !replace);
        QCOMPARE(Child<QRadioButton>(d, "BeginRdBtn")->text(), QStringLiteral("検索方向→文頭"));
        QCOMPARE(Child<QRadioButton>(d, "EndRdBtn")->text(), QStringLiteral("検索方向→文末"));
        QVERIFY(Child<QRadioButton>(d, "EndRdBtn")->isChecked());
        QVERIFY(Child<QPushButton>(d, "OKBtn")->isDefault());
        QCOMPARE(Child<QPushButton>(d, "CanselBtn")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(d->focusWidget(), search);  // its edit stands in for it
        // Tab goes box, box, the direction buttons, OK, Cancel, as far as each is enabled; the direction
        // buttons may be one stop, as a group of radio buttons is.
        QStringList order;
        // The limit of eight presses stops the loop if Tab never reaches the Cancel button; the
        // comparison below then fails with the names met so far.
        while (order.size() < 8 && !order.endsWith(QStringLiteral("CanselBtn"))) {
          QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
          QWidget* f = d->focusWidget();
          // The focus lies on the edit inside a combo box, which is mapped to the box so that the
          // list holds the box's name.
          if (qobject_cast<QLineEdit*>(f) && qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
          const QString name = qobject_cast<QRadioButton*>(f) ? QStringLiteral("direction") : f->objectName();
          // Two radio buttons in a row count as one stop, so the list is the same whether Tab
          // visits one of them or both.
          if (order.isEmpty() || order.back() != name) order << name;
        }
        // The search box is missing from the list because the focus starts there and the first Tab
        // leaves it. The replacement box comes first when it is enabled.
        QStringList want{"direction", "OKBtn", "CanselBtn"};
        if (replace) want.prepend(QStringLiteral("ReplaceCbBox"));
        QCOMPARE(order, want);
        QTest::keyClick(search, Qt::Key_Escape);
      }});
      main_->Run(replace ? Command::Replace : Command::Search);
      QCOMPARE(script.unscripted, 0);
    }
  }

  void enterInABoxPressesOkAndTheListsGrowOnlyByOk() {
    Build("\x82\xA0\x82\xA2\x82\xA0\x82\xA2");  // あいあい
    {
      ModalScript script({Type("SearchCbBox", QStringLiteral("い"), "SearchCbBox", Qt::Key_Return), [](QDialog* d) {
                            QCOMPARE(d->objectName(), QStringLiteral("SearchContinueDLG"));
                            Press(Qt::Key_Escape)(d);  // No
                          }});
      // The text holds い at cells 1 and 3, so the first match brings up the bar and the script
      // needs a second step.
      main_->Run(Command::Search);
      QCOMPARE(script.shown, (std::vector<QString>{"SearchDLG", "SearchContinueDLG"}));
    }
    QVERIFY(shell_->Texts().empty());  // Escape on the bar ends without a message
    QCOMPARE(ed_->searchMatch.mode, SearchMode::None);
    {
      ModalScript script({[](QDialog* d) {
                            auto* search = Child<QComboBox>(d, "SearchCbBox");
                            QCOMPARE(search->currentText(), QStringLiteral("い"));  // kept from the last run
                            QCOMPARE(search->count(), 1);
                            // いあ stands at cells 1 and 2 of あいあい, so this search also finds a
                            // match and the bar follows.
                            Type("SearchCbBox", QStringLiteral("いあ"), "SearchCbBox", Qt::Key_Enter)(d);
                          },
                          Press(Qt::Key_Escape)});
      main_->Run(Command::Search);
    }
    {
      ModalScript script({[](QDialog* d) {
                            auto* search = Child<QComboBox>(d, "SearchCbBox");
                            QCOMPARE(search->count(), 2);
                            QCOMPARE(search->itemText(1), QStringLiteral("いあ"));
                            QTest::keyClick(search, Qt::Key_Return);  // the same text again: the list stays
                            QCOMPARE(search->count(), 2);
                          },
                          Press(Qt::Key_Escape)});
      main_->Run(Command::Search);
    }
  }

  void aRefusedStringKeepsTheDialogOpen() {
    Build("xy");
    ModalScript script({[&](QDialog* d) {
      // A half-width x is one byte, under the minimum of two.
      Type("SearchCbBox", QStringLiteral("x"), "OKBtn", Qt::Key_Return)(d);
      QVERIFY(d->isVisible());
      QCOMPARE(shell_->Texts(), std::vector<std::string>{"検索文字列は、２バイト以上必要です。"});
      QCOMPARE(d->focusWidget(), Child<QComboBox>(d, "SearchCbBox"));
      // A refused string must not enter the list, which still has no items.
      QCOMPARE(Child<QComboBox>(d, "SearchCbBox")->count(), 0);
      Type("SearchCbBox", QStringLiteral("a😀"), "SearchCbBox", Qt::Key_Return)(d);
      QVERIFY(d->isVisible());
      // The message names just the character that has no Shift-JIS code, not the a before it.
      QCOMPARE(shell_->Texts().back(), std::string("次の文字はシフトJISにないため、検索できません。\r\r😀"));
      QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    }});
    main_->Run(Command::Search);
    // The refusals went through the shell's message box, not a QDialog, so the script saw one
    // dialog.
    QCOMPARE(script.shown.size(), 1u);
  }

  void cancelAndEscapeLeaveThePageAndTheCaret() {
    std::string text;
    // With 400 cells to a page, cell 450 is on page 2 and the い at cell 900 on page 3. A search
    // that ran in spite of the cancel would therefore leave page 2 and show up below.
    for (int i = 0; i < 900; ++i) text += "\x82\xA0";
    text += "\x82\xA2";
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
      Build(text);
      SeekPage(*ed_, 450);
      ed_->state.caretLine = 2;
      ed_->state.caretCell = 5;
      RepaintPage(*ed_, true);
      // Escape in the box, or Enter on the Cancel button, with a string that would be found.
      const char* focus = key == Qt::Key_Escape ? "SearchCbBox" : "CanselBtn";
      ModalScript script({Type("SearchCbBox", QStringLiteral("い"), focus, key)});
      main_->Run(Command::Search);
      QCOMPARE(script.shown.size(), 1u);
      QCOMPARE(ed_->page.currentPage, 2);
      QCOMPARE(ed_->state.caretLine, 2);
      QCOMPARE(ed_->state.caretCell, 5);
      QCOMPARE(ed_->searchMatch.mode, SearchMode::None);
      // Closes the window by hand, since the next pass builds a new one; QtTest calls cleanup
      // again after the last pass.
      cleanup();
    }
  }

  void theBarsStandOverTheScrollBar() {
    Build("\x82\xA0\x82\xA2\x82\xA0\x82\xA2");
    QRect continueBar, replaceBar;
    {
      ModalScript script({Type("SearchCbBox", QStringLiteral("い"), "SearchCbBox", Qt::Key_Return), [&](QDialog* d) {
                            // This step sends no key, so ModalScript closes the bar once the
                            // checks are done. The geometry is kept for comparison after Run.
                            continueBar = d->geometry();
                            QCOMPARE(Child<QLabel>(d, "QuestionLbl")->text(), QStringLiteral("検索を続けますか？"));
                            QCOMPARE(Child<QPushButton>(d, "YesBtn")->text(), QStringLiteral("はい(&Y)"));
                            QCOMPARE(Child<QPushButton>(d, "NoBtn")->text(), QStringLiteral("いいえ(&N)"));
                            QCOMPARE(d->focusWidget(), Child<QWidget>(d, "YesBtn"));
                            QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
                            QVERIFY(d->isModal());
                          }});
      main_->Run(Command::Search);
    }
    // The search box is not typed into: it still holds い from the search above, and without that
    // no replace bar would appear.
    ModalScript replace({Type("ReplaceCbBox", QStringLiteral("う"), "SearchCbBox", Qt::Key_Return), [&](QDialog* d) {
                           replaceBar = d->geometry();
                           QCOMPARE(Child<QLabel>(d, "QuestionLbl")->text(), QStringLiteral("置き換えますか？"));
                           QCOMPARE(Child<QPushButton>(d, "ExitBtn")->text(), QStringLiteral("終了(&X)"));
                           QCOMPARE(d->focusWidget(), Child<QWidget>(d, "YesBtn"));
                           QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
                         }});
    main_->Run(Command::Replace);
    QCOMPARE(replace.shown, (std::vector<QString>{"SearchDLG", "ReplaceYesNoDLG"}));
    const QRect outer = main_->frameGeometry();
    // The scroll bar's rectangle is moved to screen coordinates, because the bars are windows of
    // their own.
    const QRect bar = main_->Page()->ScrollBar()->rect().translated(main_->Page()->ScrollBar()->mapToGlobal(QPoint()));
    QCOMPARE(continueBar.size(), QSize(302, 21));
    QCOMPARE(replaceBar.size(), QSize(367, 21));
    // Centred on the window's frame: in a frame 640 wide the continue bar starts (640 - 302) / 2 =
    // 169 pixels in, and the replace bar (640 - 367) / 2 = 136, rounded down.
    QCOMPARE(continueBar.left(), outer.left() + (outer.width() - 302) / 2);
    QCOMPARE(replaceBar.left(), outer.left() + (outer.width() - 367) / 2);
    QCOMPARE(continueBar.top(), bar.top());
    QCOMPARE(replaceBar.top(), bar.top());
  }

  void theBarsAnswerFromTheKeyboard() {
    // あいあいあい, い replaced by う: Enter is Yes, N is No, Escape is Exit.
    const std::string a = "\x82\xA0", i = "\x82\xA2", u = "\x82\xA4";
    // い stands at cells 1, 3 and 5, and each key answers for one of them. N, Y, Escape keeps cell
    // 1, changes cell 3 and leaves cell 5, which gives あいあうあい.
    const struct Case {
      const char* what;
      std::vector<Qt::Key> keys;
      std::string result;
    } cases[] = {
        {"Enter replaces, Escape exits", {Qt::Key_Return, Qt::Key_Escape}, a + u + a + i + a + i},
        {"N skips, Y replaces, Escape exits", {Qt::Key_N, Qt::Key_Y, Qt::Key_Escape}, a + i + a + u + a + i},
        {"the Exit button's letter", {Qt::Key_X}, a + i + a + i + a + i},
        {"Yes to every one", {Qt::Key_Return, Qt::Key_Return, Qt::Key_Return}, a + u + a + u + a + u},
    };
    for (const Case& c : cases) {
      Build(a + i + a + i + a + i);
      std::deque<std::function<void(QDialog*)>> steps{[](QDialog* d) {
        // Both boxes are filled in a single step because the dialog is shown once. Tab here leaves
        // the dialog open; Return in the second box presses OK.
        Type("SearchCbBox", QStringLiteral("い"), "SearchCbBox", Qt::Key_Tab)(d);
        Type("ReplaceCbBox", QStringLiteral("う"), "ReplaceCbBox", Qt::Key_Return)(d);
      }};
      for (const Qt::Key k : c.keys) steps.push_back(Press(k));
      ModalScript script(steps);
      main_->Run(Command::Replace);
      QVERIFY2(Cells() == c.result, c.what);
      // In the last case the third Return answers the last match, so a fourth bar would find no
      // step left and be counted here.
      QVERIFY2(script.unscripted == 0, c.what);
      QCOMPARE(ed_->searchMatch.mode, SearchMode::None);
      cleanup();
    }
  }
};

// Supplies main with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSearchDialogs)
#include "test_search_dialogs.moc"
