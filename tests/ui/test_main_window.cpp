/*
 * Drives the main window with real Qt events and menu actions and checks which commands, key
 * events and editor state come out. A test builds a fresh editor and window with Build, acts on
 * them and compares; cleanup closes the window after each test. SpiedMain stands between the
 * window and TMain: it logs commands and dispatched keys, then passes them on, holding back the
 * commands in its modal list. The scripted shell stands in for message boxes, keeping those asked
 * for in boxes and replying from answers.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QTimer>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/UnsavedChanges.h"
#include "app/forms/HelpViewer.h"
#include "platform/SecondCopy.h"

using namespace rxm;

namespace {

// Four bytes make two Shift-JIS characters. Positions count characters from 0, so with this text
// lastPos is 1.
constexpr char kTwoChars[] = "\x82\xA0\x82\xA2";  // あい

// The main window with its commands and dispatched keys recorded.
class SpiedMain : public TMain {
 public:
  using TMain::TMain;
  // In the order run, including the modal commands that Run holds back. Tests compare the whole
  // list, so one command too many fails as well.
  std::vector<Command> commands;
  // Only keys that were not used up as a menu item's key get here; presses of Shift and Ctrl
  // themselves are among them.
  std::vector<KeyEvent> keys;

 protected:
  // Logs before it filters, so a test can expect JumpPage or SpotInput although TMain never gets
  // to run it. A new command that opens a modal dialog belongs in this list, or a test that
  // triggers it would hang.
  void Run(Command c) override {
    commands.push_back(c);
    // Modal dialogs would wait for input; the commands' own tests open them.
    const bool modal = c == Command::JumpPage || c == Command::GoToBookmark || c == Command::DeleteBookmark ||
                       c == Command::SpotInput || c == Command::Search || c == Command::Replace ||
                       c == Command::OptionSet || c == Command::VerticalPrint || c == Command::Information;
    if (!modal) TMain::Run(c);
  }
  // Passes the event on after logging it, so the editor state changes as in the program.
  void DispatchKey(const KeyEvent& event) override {
    keys.push_back(event);
    TMain::DispatchKey(event);
  }
};

// Searches the whole tree below root by object name, which serves the menu bar's items and the
// popup's alike. An unknown name gives null, and callers use the result unchecked, so names must
// match the menus exactly.
QAction* Item(QWidget* root, const char* name) { return root->findChild<QAction*>(QString::fromLatin1(name)); }

// The items of a menu as "name caption", separators as "-".
QStringList Items(const QMenu* menu) {
  // Captions go in raw, with the & and the key label after a tab, so "MS_Del 削除(&D)\tF4" is
  // compared as a whole.
  QStringList out;
  for (const QAction* a : menu->actions())
    out << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u' ' + a->text());
  return out;
}

}  // namespace

// The fixture supplies ed_, main_ and shell_; its template arguments choose the scripted shell and
// the spying window.
class TestMainWindow : public QObject, private test::MainWindowFixture<test::ScriptedQtShell, SpiedMain> {
  Q_OBJECT

 private:
  // Returns void because QVERIFY leaves its function with a bare return. The text is set between
  // editor and window, so the window starts with it in place.
  void Build(bool withText) {
    NewEditor();
    if (withText) test::SetText(*ed_, kTwoChars);
    QVERIFY(NewWindow());
  }

  void OpenMenu(const char* name) {
    QMenu* menu = main_->findChild<QMenu*>(QString::fromLatin1(name));
    QVERIFY(menu);
    // Emitting the signal by hand lets the window set its items without a popup that would wait
    // for input. Call this after changing text, marks or clipboard and before asking Enabled.
    Q_EMIT menu->aboutToShow();
  }

  bool Enabled(const char* name) { return Item(main_.get(), name)->isEnabled(); }

 private Q_SLOTS:
  // Qt Test calls this after each test, and the function key test also calls it after each case,
  // so CloseWindow has to cope with no window being open. The clipboard outlives the window: text
  // left in it would enable Paste in the next test.
  void cleanup() {
    CloseWindow();
    QGuiApplication::clipboard()->clear();
  }

  void menuBarAndPopupAsTabled() {
    Build(false);
    QStringList bar;
    // An entry with a menu is named by that menu, one without by its own action, as M_SpeedBtn is.
    for (const QAction* a : main_->menuBar()->actions())
      bar << (a->menu() ? a->menu()->objectName() : a->objectName()) + u' ' + a->text();
    QCOMPARE(bar, (QStringList{"M_File ﾌｧｲﾙ(&F)", "M_Edit 編集(&E)", "M_Search 検索(&S)", "M_Option ｵﾌﾟｼｮﾝ(&O)",
                               "M_Help ﾍﾙﾌﾟ(&H)", "M_SpeedBtn ﾎﾞﾀﾝ(&B)"}));

    // Order and separators are part of the check. The popup has actions of its own, named PM_
    // instead of MS_, and their captions carry no key label. Text after a tab is only drawn at the
    // right of the item; it sets no short-cut.
    const struct {
      const char* menu;
      QStringList items;
    } menus[] = {
        {"M_File",
         {"MS_More RXMをもう一つ起動(&M)", "-", "MS_New 文書を新規作成(&N)", "MS_Open 文書を開く(&O)...", "-",
          "MS_Save 文書を保存(&S)...", "MS_SaveAs 文書を名前を付けて保存(&A)...", "-",
          "MS_OpenTXT ﾃｷｽﾄﾌｧｲﾙを開く(&I)...", "MS_SaveTXT ﾃｷｽﾄﾌｧｲﾙで保存(&E)...", "-",
          "MS_PrinterSetup ﾌﾟﾘﾝﾀ設定(&R)...", "MS_VPrint 縦書き印刷(&P)...", "MS_Yoko 横書き...(&L)", "-",
          "MS_Destroy 強制終了(&!)", "-", "MS_Exit 確認終了(&X)\tF9"}},
        {"M_Edit",
         {"MS_MarkBlk マーク 始･終(&M)\tF1",
          "MS_DelMark マーク 削除 (&E)\tF2",
          "MS_SelectAll すべて選択(&L)",
          "-",
          "MS_Cut 切り取り(&T)\tF5",
          "MS_Paste 貼り付け(&P)\tF6",
          "MS_Copy 複写(&C)\tF7",
          "MS_Del 削除(&D)\tF4",
          "-",
          "MS_InsShiori 栞をはさむ(&I)\tF3",
          "MS_DelShiori 栞を削除(&R)...",
          "-",
          "MS_GoShiori 栞へ移動(&G)...",
          "-",
          "MS_JumpPage 指定ページへ(&J)...\tF8",
          "-",
          "MS_BlkBegin ﾌﾞﾛｯｸ 始点へ(&B)",
          "MS_BlkEnd ﾌﾞﾛｯｸ 終点へ(&K)",
          "-",
          "MS_Begin 文書の先頭へ(&A)",
          "MS_End 文書の最後へ(&Z)",
          "-",
          "MS_YokoSpotInput 横書きｽﾎﾟｯﾄ入力(&S)\tTab"}},
        {"M_Search", {"MS_Search 検索(&S)...", "-", "MS_Replace 置換(&R)..."}},
        {"M_Option",
         {"MS_OptionSet 設定(&S)...", "-", "MS_OptionReserve 設定保存(&R)", "-", "MS_OptionInitialize 初期化(&I)..."}},
        {"M_Help",
         {"MS_Help RXMﾍﾙﾌﾟ(&H)...", "-", "MS_Information RXM情報(&I)...", "-", "MS_Function ﾌｧﾝｸｼｮﾝｷｰ表示(&F)", "-",
          "MS_DefaultPos ﾃﾞﾌｫﾙﾄの位置(&P)"}},
        {"PopupMn",
         {"PM_MarkBlk マーク 始･終(&M)", "PM_DelMark マーク 削除(&E)", "-", "PM_Cut 切り取り(&T)",
          "PM_Paste 貼り付け(&P)", "PM_Copy 複写(&C)", "-", "PM_InsShiori 栞をはさむ(&I)",
          "PM_GoShiori 栞へ移動(&G)...", "-", "PM_Search 検索(&S)...", "PM_Replace 置換(&R)", "-",
          "PM_Exit 確認終了(&X)"}},
    };
    for (const auto& m : menus) {
      const QMenu* menu = main_->findChild<QMenu*>(QString::fromLatin1(m.menu));
      QVERIFY2(menu, m.menu);
      QCOMPARE(Items(menu), m.items);
    }
    // The keys are the page's: no item holds a short-cut that would swallow a disabled item's key.
    for (const QAction* a : main_->findChildren<QAction*>())
      QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
  }

  void enablingOnAnEmptyText() {
    Build(false);
    // MS_Paste is in the disabled list because the clipboard is still empty here.
    OpenMenu("M_Edit");
    for (const char* name :
         {"MS_MarkBlk", "MS_DelMark", "MS_SelectAll", "MS_Cut", "MS_Copy", "MS_Del", "MS_InsShiori", "MS_DelShiori",
          "MS_GoShiori", "MS_JumpPage", "MS_BlkBegin", "MS_BlkEnd", "MS_Begin", "MS_End", "MS_Paste"})
      QVERIFY2(!Enabled(name), name);
    // Spot input needs no text to work on, so it stays enabled in an empty document.
    QVERIFY(Enabled("MS_YokoSpotInput"));
    OpenMenu("M_Search");
    QVERIFY(!Enabled("MS_Search"));
    QVERIFY(!Enabled("MS_Replace"));

    // Paste follows the clipboard, in both menus.
    QGuiApplication::clipboard()->setText(QStringLiteral("あ"));
    OpenMenu("M_Edit");
    QVERIFY(Enabled("MS_Paste"));
    OpenMenu("PopupMn");
    QVERIFY(Enabled("PM_Paste"));
    for (const char* name :
         {"PM_MarkBlk", "PM_DelMark", "PM_Cut", "PM_Copy", "PM_InsShiori", "PM_GoShiori", "PM_Search", "PM_Replace"})
      QVERIFY2(!Enabled(name), name);
    QVERIFY(Enabled("PM_Exit"));
  }

  void enablingWithOnlyABlockBegin() {
    Build(true);
    // Position 0 is a real begin, the first character, and must not be taken for "no mark". With
    // the end unset there is a mark to delete or go to, but no range to cut, copy or delete.
    ed_->state.marks.begin = 0;
    OpenMenu("M_Edit");
    for (const char* name : {"MS_MarkBlk", "MS_DelMark", "MS_BlkBegin", "MS_SelectAll", "MS_InsShiori", "MS_Begin"})
      QVERIFY2(Enabled(name), name);
    for (const char* name : {"MS_Cut", "MS_Copy", "MS_Del", "MS_BlkEnd"}) QVERIFY2(!Enabled(name), name);
    OpenMenu("PopupMn");
    QVERIFY(Enabled("PM_DelMark"));
    QVERIFY(!Enabled("PM_Cut"));
  }

  void clickPlacesTheCaret() {
    Build(false);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    const PageGeometry& g = ed_->geometry;
    const int last = ed_->settings.ketaSuu;
    // ruleY[n] is the top of cell n, so ruleY[ketaSuu] lies just under the last cell. One more
    // cell row with its spacing still takes the caret; the status row starts below that.
    const int belowGrid = g.ruleY[last] + ed_->settings.vSpace + g.cellHeight;
    const struct {
      const char* name;
      QPoint at;
      int line, cell;  // -1: the caret stays
    } cases[] = {
        {"between the ruled lines of line 15", QPoint((g.ruleX[4] + g.ruleX[5]) / 2, g.ruleY[2] + 1), 15, 2},
        {"below the last row", QPoint(g.ruleX[19] + 1, g.ruleY[last] + 1), 0, last},
        {"status row", QPoint(g.ruleX[10] + 1, belowGrid + 1), -1, -1},
        {"beside the grid", QPoint(g.ruleX[0] - 1, g.ruleY[3]), -1, -1},
    };
    for (const auto& c : cases) {
      ed_->state.caretLine = 3;
      ed_->state.caretCell = 4;
      QTest::mouseClick(main_->Page(), Qt::LeftButton, {}, c.at);
      QCOMPARE(ed_->state.caretLine, c.line < 0 ? 3 : c.line);
      QCOMPARE(ed_->state.caretCell, c.cell < 0 ? 4 : c.cell);
    }
    QVERIFY(main_->commands.empty());
  }

  void doubleClickCommandsByKeys() {
    Build(true);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    const QPoint cell(ed_->geometry.ruleX[19] + 2, ed_->geometry.ruleY[0] + 2);
    QTest::mouseDClick(main_->Page(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(main_->Page(), Qt::LeftButton, Qt::ShiftModifier, cell);
    QTest::mouseDClick(main_->Page(), Qt::LeftButton, Qt::ControlModifier, cell);
    QTest::mouseDClick(main_->Page(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, cell);
    // None of these commands is modal, so each really runs and leaves its state to the next double
    // click. Four entries for four double clicks also show that the first press of each pair runs
    // no command.
    QCOMPARE(main_->commands,
             (std::vector<Command>{Command::MarkBlock, Command::Cut, Command::InsertBookmark, Command::DeleteMarks}));
  }

  // An enabled item's key runs its command; a disabled one's goes on to the key dispatch.
  void functionKeysRunTheItemOrReachTheDispatch() {
    // F1, F3, F5, F6 and F8 belong to items of M_Edit, and the text and clipboard decide whether
    // those are enabled. F10 belongs to no item, so it goes to the dispatch whatever the state.
    const struct {
      const char* name;
      bool text;
      bool clip;
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      std::vector<Command> commands;
      Key dispatched;  // Key::Other: nothing dispatched (the modifier keys themselves aside)
    } cases[] = {
        {"F1 on an empty text", false, false, Qt::Key_F1, {}, {}, Key::F1},
        {"F1 with text", true, false, Qt::Key_F1, {}, {Command::MarkBlock}, Key::Other},
        {"F3 on an empty text", false, false, Qt::Key_F3, {}, {}, Key::F3},
        {"F5 without a block", true, false, Qt::Key_F5, {}, {}, Key::F5},
        {"F6 without clipboard text", true, false, Qt::Key_F6, {}, {}, Key::F6},
        {"F6 with clipboard text", true, true, Qt::Key_F6, {}, {Command::Paste}, Key::Other},
        {"F8 with text", true, false, Qt::Key_F8, {}, {Command::JumpPage}, Key::Other},
        {"Shift+F1 is no short-cut", true, false, Qt::Key_F1, Qt::ShiftModifier, {}, Key::F1},
        {"F10", true, false, Qt::Key_F10, {}, {}, Key::F10},
    };
    for (const auto& c : cases) {
      Build(c.text);
      // No menu is opened in this test, so the window has to know the item's state at the key
      // press without aboutToShow.
      if (c.clip) QGuiApplication::clipboard()->setText(QStringLiteral("い"));
      main_->show();
      main_->Page()->setFocus();
      QTest::keyClick(main_->Page(), c.key, c.mods);
      QVERIFY2(main_->commands == c.commands, c.name);
      // Shift and Ctrl reach the dispatch themselves, as every key does.
      std::vector<KeyEvent> keys;
      for (const KeyEvent& k : main_->keys)
        if (k.key != Key::Shift && k.key != Key::Control) keys.push_back(k);
      if (c.dispatched == Key::Other) {
        QVERIFY2(keys.empty(), c.name);
      } else {
        // Exactly one key: an item's key that ran nothing must arrive once, neither lost nor
        // doubled.
        QVERIFY2(keys.size() == 1 && keys[0].key == c.dispatched, c.name);
        QCOMPARE(keys[0].shift, bool(c.mods & Qt::ShiftModifier));
      }
      // The next case needs empty logs and an empty clipboard. If a check above fails and leaves
      // the loop, Qt Test's own call does this.
      cleanup();
    }
  }

  void keysReachTheDispatchAsCoreKeys() {
    Build(false);
    main_->show();
    main_->Page()->setFocus();
    // keyClick with a modifier also sends the press of the modifier key, so this one call gives
    // two events, Control and then Q.
    QTest::keyClick(main_->Page(), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(main_->Page(), Qt::Key_Left);
    QTest::keyClick(main_->Page(), Qt::Key_PageDown);
    QTest::keyClick(main_->Page(), Qt::Key_F, Qt::AltModifier);  // the menu bar's, not the page's
    // Ctrl itself is a key press too (it ends a Ctrl+Q prefix when released in between).
    QCOMPARE(main_->keys.size(), size_t(4));
    QCOMPARE(main_->keys[0].key, Key::Control);
    QCOMPARE(main_->keys[1].key, Key::Q);
    QVERIFY(main_->keys[1].ctrl && !main_->keys[1].shift);
    QCOMPARE(main_->keys[2].key, Key::Left);
    QCOMPARE(main_->keys[3].key, Key::PageDown);

    // keyClick sends no auto-repeat, so the event is made by hand with its last argument true.
    // sendEvent delivers before it returns and leaves ownership here, so a local object will do.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(main_->Page(), &repeat);
    QVERIFY(main_->keys.back().repeat);
  }

  void tabStaysInThePage() {
    Build(false);
    auto* other = new QLineEdit(main_->Page());  // somewhere a Tab could move the focus to
    other->setGeometry(0, 0, 40, 20);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    main_->activateWindow();
    main_->Page()->setFocus();
    // The window system activates a window in its own time, and a widget has focus only in the
    // active window, hence the retry.
    QTRY_VERIFY(main_->Page()->hasFocus());
    // Tab opens the spot input, modally: it is closed again as soon as it shows.
    const auto closeSpotInput = [] {
      // The timer fires on the next turn of the event loop, even one run inside a dialog, so it
      // must be set before the key that opens the dialog. With no modal widget it does nothing.
      QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
      });
    };
    closeSpotInput();
    QTest::keyClick(main_->Page(), Qt::Key_Tab);
    QTRY_VERIFY(main_->Page()->hasFocus());  // given back once the window is active again
    QCOMPARE(main_->commands, std::vector<Command>{Command::SpotInput});
    closeSpotInput();
    QTest::keyClick(main_->Page(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(main_->Page()->hasFocus());
    // Both entries come from Shift+Tab: Shift, then Qt's Backtab turned into Tab with the shift
    // flag. The plain Tab ran as a command and left no key event.
    QCOMPARE(main_->keys.size(), size_t(2));
    QCOMPARE(main_->keys[0].key, Key::Shift);
    QCOMPARE(main_->keys[1].key, Key::Tab);
    QVERIFY(main_->keys[1].shift);
  }

  void commandsDoNothingWhileAMessageBoxIsOpen() {
    Build(true);
    main_->show();
    main_->Page()->setFocus();
    // Unsaved text makes MS_New ask first, so a command that slipped through would show up in
    // boxes.
    ed_->state.documentSaved = false;
    // Only the flag is set; no box is really open, so events still reach the window and the window
    // itself must turn them away.
    ed_->process.messageBoxOpen = true;
    Item(main_.get(), "MS_New")->trigger();
    Item(main_.get(), "PM_MarkBlk")->trigger();
    QTest::keyClick(main_->Page(), Qt::Key_F1);
    QTest::keyClick(main_->Page(), Qt::Key_Left);
    ed_->state.caretLine = 3;
    const QPoint firstCell(ed_->geometry.ruleX[19] + 1, ed_->geometry.ruleY[0] + 1);
    QTest::mouseClick(main_->Page(), Qt::LeftButton, {}, firstCell);
    QTest::mouseDClick(main_->Page(), Qt::LeftButton, {}, firstCell);
    QVERIFY(main_->commands.empty());
    QVERIFY(main_->keys.empty());
    QVERIFY(shell_->boxes.empty());
    // Still two characters, so nothing was cut or cleared.
    QCOMPARE(ed_->state.lastPos, 1);
    QCOMPARE(ed_->state.caretLine, 3);

    // The exceptions run all the same.
    Item(main_.get(), "MS_Function")->trigger();
    Item(main_.get(), "MS_DefaultPos")->trigger();
    Item(main_.get(), "M_SpeedBtn")->trigger();
    QCOMPARE(main_->commands,
             (std::vector<Command>{Command::ShowFunctionKeys, Command::DefaultPosition, Command::ShowSpeedButtons}));

    // The same item works again, which shows that the flag alone had stopped it.
    ed_->process.messageBoxOpen = false;
    Item(main_.get(), "MS_New")->trigger();
    QCOMPARE(shell_->boxes.size(), size_t(1));
    QCOMPARE(shell_->boxes[0].text, std::string(kAskSaveText));
  }

  void exitPostsACloseRequest() {
    Build(true);
    main_->show();
    ed_->state.documentSaved = false;
    // Cancel answers the question about saving, so the close is called off and the window must
    // still be visible at the end.
    shell_->answers = {BoxAnswer::Cancel};
    Item(main_.get(), "MS_Exit")->trigger();
    QVERIFY(shell_->boxes.empty());  // posted, not run inside the command
    // The retry runs the event loop, which delivers the posted request.
    QTRY_COMPARE(shell_->boxes.size(), size_t(1));
    QCOMPARE(shell_->boxes[0].text, std::string(kAskSaveText));
    QVERIFY(main_->isVisible());
  }

  void firstHelpOpensCopyrightThenMenu() {
    Build(false);
    QVERIFY2(!FindHelpFile().isEmpty(), "the bundled help is found from the build tree");
    Item(main_.get(), "MS_Help")->trigger();
    QVERIFY(main_->Help());
    QCOMPARE(main_->Help()->Topic(), QStringLiteral("Copyright"));
    QCOMPARE(main_->Help()->Browser()->source().fragment(), QStringLiteral("Copyright"));
    QVERIFY(main_->Help()->isVisible());
    Item(main_.get(), "MS_Help")->trigger();
    QCOMPARE(main_->Help()->Topic(), QStringLiteral("Menu"));
    QCOMPARE(main_->Help()->Browser()->source().fragment(), QStringLiteral("Menu"));
    QVERIFY(shell_->boxes.empty());
  }

  // The help's words on text files are those of the program: Shift-JIS, UTF-8 and UTF-16 open, UTF-8 saves.
  void theHelpTellsTheTextFilesAsTheyAre() {
    QFile help(FindHelpFile());
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    const qsizetype item = text.indexOf(QString::fromUtf8("<b>ﾃｷｽﾄﾌｧｲﾙを開く</b>"));
    QVERIFY(item >= 0);
    // Cuts from the bold caption to the end of its list item, so that encodings named elsewhere in
    // the help do not count.
    const QString line = text.mid(item, text.indexOf(QStringLiteral("</li>"), item) - item);
    for (const char* word : {"シフトJIS", "UTF-8", "UTF-16"})
      QVERIFY2(line.contains(QString::fromUtf8(word)), qPrintable(line));
    // This phrase would present Shift-JIS as the one encoding that can be opened.
    QVERIFY2(!line.contains(QString::fromUtf8("シフトJISのテキストファイル")), qPrintable(line));
  }

  void windowFitsThePageAndMaximisingKeepsIt() {
    Build(false);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    const ClientSize client = PageClientSize(ed_->geometry, ed_->settings);
    QCOMPARE(main_->Page()->size(), QSize(client.width, client.height));
    // The page's size is also the upper limit, so the window can shrink but not grow.
    QCOMPARE(main_->maximumSize(), main_->size());
    // windowWidth counts the frame, unlike size().
    QCOMPARE(ed_->geometry.windowWidth, main_->frameGeometry().width());

    main_->move(main_->pos() + QPoint(-7, 5));
    // Size and place are both moved off their defaults, so that the checks below can tell a
    // page-sized window from an untouched one and a kept place from a centred one.
    main_->resize(main_->width() - 30, main_->height() - 20);  // smaller than the page is allowed
    QTRY_COMPARE(main_->width(), main_->maximumWidth() - 30);
    const QPoint place = main_->pos();
    main_->setWindowState(Qt::WindowMaximized);
    // Maximising does not last: the window drops the state again, takes the page's full size and
    // stays where it was.
    QTRY_VERIFY(!(main_->windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(main_->size(), main_->maximumSize());  // the page's size, no larger
    QTRY_COMPARE(main_->pos(), place);
    QCOMPARE(main_->Page()->size(), QSize(client.width, client.height));

    // The default place is the centre again.
    main_->move(main_->pos() + QPoint(40, 40));
    Item(main_.get(), "MS_DefaultPos")->trigger();
    const QRect avail = main_->screen()->availableGeometry();
    const QPoint pageCentre = main_->Page()->mapToGlobal(main_->Page()->rect().center());
    // The page's centre is measured, not the window's, so frame and menu bar do not count. One
    // pixel of play allows for rounding when a size is halved.
    QVERIFY(qAbs(pageCentre.x() - avail.center().x()) <= 1);
    QVERIFY(qAbs(pageCentre.y() - avail.center().y()) <= 1);
  }

  void scrollBarAlongTheBottom() {
    Build(false);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    QScrollBar* bar = main_->Page()->ScrollBar();
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 100);
    // The thumb starts at the maximum, the right end of the bar.
    QCOMPARE(bar->value(), 100);
    QCOMPARE(bar->geometry(), QRect(0, main_->Page()->height() - 17, main_->Page()->width(), 17));

    main_->resize(main_->width() - 50, main_->height() - 40);
    // In a window smaller than the page the bar must stay on the visible bottom edge; at a height
    // of 400 it starts at y = 383.
    QTRY_COMPARE(bar->geometry(), QRect(0, main_->Page()->height() - 17, main_->Page()->width(), 17));

    // The bar never steps its thumb itself; the page sets it after paging.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(bar->value(), 100);
    // A bar that took Tab focus could draw the focus away from the page.
    QVERIFY(!(bar->focusPolicy() & Qt::TabFocus));
  }

  // The result is 0 or the errno of the failed start, so the caller learns of a program that could
  // not be run even though it is started detached.
  void secondCopyLaunchErrors() {
    QCOMPARE(StartProgramDetached(QStringLiteral("/nonexistent/rxmwin")), ENOENT);
    // QTemporaryFile creates its file without execute permission, so the path exists but cannot be
    // run.
    QTemporaryFile plain;
    QVERIFY(plain.open());
    QCOMPARE(StartProgramDetached(plain.fileName()), EACCES);
    QCOMPARE(StartProgramDetached(QStringLiteral("/bin/true")), 0);
  }
};

// Makes the QApplication and runs the private slots in the order declared. The .moc include after
// it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
