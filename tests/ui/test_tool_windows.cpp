/*
 * Drives the main window's button palette, function key strip, information dialog, splash,
 * greeting and farewell with real Qt events, and compares their geometry, captions, colours,
 * timing and focus with fixed values. Tests that need the main window start with Build, which sets
 * the text, shows the window and waits for it to be exposed. They then act through Click, a key or
 * a command, and read the result back from the editor state, the labels or the shell's record of
 * boxes and dialogs. The splash, farewell window and greeting colour tests build no main window.
 * Counts and focus changes that arrive through the event loop are awaited with the QTRY macros.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <string>

#include "MainWindowFixture.h"
#include "app/forms/Ending.h"
#include "app/forms/Funckey.h"
#include "app/forms/Hajime.h"
#include "app/forms/Informat.h"
#include "app/forms/Opening.h"
#include "app/forms/Spdmenu.h"

using namespace rxm;

namespace {

// n full-width characters あ.
std::string Cells(int n) {
  // The two bytes are one Shift_JIS character, so Cells(3) is six bytes long but three cells of
  // text.
  std::string s;
  for (int i = 0; i < n; ++i) s += "\x82\xA0";
  return s;
}

// A label that cannot be found yields a text naming it, so the comparison fails with the name in
// its message instead of following a null pointer.
QString LabelText(QWidget* root, const char* name) {
  auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
  return l ? l->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

}  // namespace

// ed_, main_, shell_ and config_ come from the fixture. QObject has to stay the first base, as moc
// requires.
class TestToolWindows : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // The text goes in before the window is made, so the count the palette shows on opening is
  // already that of the text. With 0 cells the editor keeps the text NewEditor gave it.
  void Build(int cells) {
    NewEditor();
    if (cells > 0) test::SetText(*ed_, Cells(cells));
    QVERIFY(NewWindow());
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  }

  // Searches one window only, because the palette and the strip each have a ReturnSpdBtn. The
  // result is null when nothing matches, so callers check it before use.
  QToolButton* Button(QWidget* window, const char* name) {
    return window->findChild<QToolButton*>(QString::fromLatin1(name));
  }

  // Clicks a palette button with the focus taken off the page first, so the page must get it back.
  void Click(const char* name) {
    QToolButton* b = Button(main_->SpeedMenu(), name);
    QVERIFY2(b, name);
    main_->Page()->clearFocus();
    QTest::mouseClick(b, Qt::LeftButton);
  }

 private Q_SLOTS:
  // Qt Test runs this after each test, also after a failed one and after those that never made a
  // main window.
  void cleanup() { CloseWindow(); }

  void paletteAsTabled() {
    Build(0);
    TSpeedMenu* pal = main_->SpeedMenu();
    QVERIFY(pal->isVisible());
    QCOMPARE(pal->windowTitle(), QString::fromUtf8("RXM for Windows　ボタン"));
    QCOMPARE(pal->size(), QSize(104, 199));
    // A tool window of the main window, above it but not above the main window's dialogs.
    QCOMPARE(pal->windowType(), Qt::Tool);
    QVERIFY(!(pal->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(pal->windowHandle()->transientParent(), main_->windowHandle());
    // Together with the buttons' NoFocus policy below, this keeps a click on the palette from
    // taking the keyboard away from the page.
    QVERIFY(pal->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // A sample of eleven buttons, each place given relative to the palette. The total of 25
    // checked after the loop catches a button added or lost outside this sample.
    const struct {
      const char* name;
      const char* caption;
      const char* hint;
      QRect place;
      QColor color;
    } rows[] = {
        {"OpenSpdBtn", "開", "文書を開く", {1, 1, 20, 20}, QColor(0, 0, 128)},
        {"ExitSpdBtn", "終了", "確認終了", {65, 1, 38, 20}, QColor(0, 0, 128)},
        {"DeleteMarkSpdBtn", "ﾏｰｸ削", "ﾌﾞﾛｯｸﾏｰｸ削除", {65, 25, 38, 20}, QColor(255, 0, 0)},
        {"DeleteSpdBtn", "削", "削除", {83, 49, 20, 20}, QColor(0, 0, 255)},
        {"DeleteShioriSpdBtn", "削", "栞を削除", {82, 73, 20, 20}, QColor(128, 0, 128)},
        {"NextSpdBtn", "<", "次のページ", {46, 98, 18, 18}, QColor(0, 0, 0)},
        {"PriorSpdBtn", ">", "前のページ", {64, 98, 18, 18}, QColor(0, 0, 0)},
        {"YokoSpotSpdBtn", "横入力", "横書きｽﾎﾟｯﾄ入力", {57, 121, 46, 20}, QColor(0, 0, 0)},
        {"SetOptionSpdBtn", "設", "ｵﾌﾟｼｮﾝ設定", {1, 145, 20, 20}, QColor(0, 128, 128)},
        {"VersionSpdBtn", "報", "RXM情報", {50, 145, 20, 20}, QColor(255, 255, 0)},
        {"ReturnSpdBtn", "", "ﾃﾞﾌｫﾙﾄの位置", {86, 148, 16, 16}, QColor(0, 0, 0)},
    };
    for (const auto& r : rows) {
      QToolButton* b = Button(pal, r.name);
      QVERIFY2(b, r.name);
      QCOMPARE(b->text(), QString::fromUtf8(r.caption));
      QCOMPARE(b->toolTip(), QString::fromUtf8(r.hint));
      QCOMPARE(b->geometry(), r.place);
      QCOMPARE(b->palette().color(QPalette::ButtonText), r.color);
      QVERIFY(b->autoRaise());
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);
      QCOMPARE(b->font().pixelSize(), 12);
    }
    QCOMPARE(pal->findChildren<QToolButton*>().size(), 25);
    QVERIFY(Button(pal, "NextSpdBtn")->font().bold());
    // This button's caption is empty, so the icon is all that it shows.
    QVERIFY(!Button(pal, "ReturnSpdBtn")->icon().isNull());
    QCOMPARE(LabelText(pal, "MojiLbl"), QString::fromUtf8("文字"));
    QCOMPARE(LabelText(pal, "ZenkakuLbl"), QString::fromUtf8("(全角)"));
  }

  void paletteStandsAgainstTheRightEdgeInTheWindowsColour() {
    Build(0);
    main_->move(120, 80);
    main_->Run(Command::PlaceSpeedMenu);
    const QRect m = main_->frameGeometry();
    // QRect::right() is the last column inside the rectangle: a frame at x 120 and 700 wide ends
    // at 819, and the palette starts at 820.
    QCOMPARE(main_->SpeedMenu()->frameGeometry().topLeft(), QPoint(m.right() + 1, m.top()));
    QCOMPARE(main_->SpeedMenu()->palette().color(QPalette::Window), QColor(255, 251, 240));  // palette index 10
  }

  // The screen's and the style's own numbers: the palette's top at 0 above the screen, the strip's top never
  // lower than one caption above the screen's foot.
  void placementClampsToTheScreen() {
    Build(0);
    const int screenHeight = main_->screen()->geometry().height();
    const int caption = main_->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With a caption height of 0 the strip's limit would be the screen's foot itself, and the
    // check below would no longer show that room for a caption is kept.
    QVERIFY(caption > 0);
    main_->move(50, -40);
    main_->Run(Command::PlaceSpeedMenu);
    QCOMPARE(main_->SpeedMenu()->frameGeometry().top(), 0);
    QCOMPARE(main_->SpeedMenu()->frameGeometry().left(), main_->frameGeometry().right() + 1);

    // On a screen 1,080 high with a 24-pixel caption, the window goes to 1,020 and the strip's top
    // must stop at 1,056 instead of following the window's bottom edge further down.
    main_->move(50, screenHeight - 60);
    main_->Run(Command::ShowFunctionKeys);
    QCOMPARE(main_->FunctionKeys()->frameGeometry().top(), screenHeight - caption);
    // With the window back at the top of the screen no limit applies, and the two bottom edges
    // must line up again.
    main_->move(50, 0);
    main_->Run(Command::PlaceFunctionKeyStrip);
    QCOMPARE(main_->FunctionKeys()->frameGeometry().bottom(), main_->frameGeometry().bottom());
  }

  void cellsInUseLabel() {
    Build(2);
    QCOMPARE(LabelText(main_->SpeedMenu(), "UsingZenkakuLbl"), QStringLiteral("2"));  // the show event
    // Selecting everything and cutting it empties the text, so the label has to go from 2 to 0.
    Click("AllSpdBtn");
    Click("CutSpdBtn");
    QTRY_COMPARE(LabelText(main_->SpeedMenu(), "UsingZenkakuLbl"), QStringLiteral("0"));
    // Counts follow once the queued events are handled, the last of several.
    main_->UpdateCellsInUse(7);
    // Both counts are given before any event is handled. The label must still read 0 after them,
    // and then go to the later count, with its thousands separated.
    main_->UpdateCellsInUse(1048576);
    QCOMPARE(LabelText(main_->SpeedMenu(), "UsingZenkakuLbl"), QStringLiteral("0"));
    QCoreApplication::processEvents();
    QCOMPARE(LabelText(main_->SpeedMenu(), "UsingZenkakuLbl"), QStringLiteral("1,048,576"));
    // A count set at once (the palette's show event) is not overtaken by an older queued one.
    main_->UpdateCellsInUse(5);
    // This sets the label directly while the 5 is still queued. If the queued count were applied
    // afterwards, the label would end at 5 instead of 6.
    main_->SpeedMenu()->SetCellsInUse(6);
    QCoreApplication::processEvents();
    QCOMPARE(LabelText(main_->SpeedMenu(), "UsingZenkakuLbl"), QStringLiteral("6"));
  }

  // A typed key's page is painted before the palette's count that the same key changed.
  void typedPageIsPaintedBeforeTheCount() {
    Build(2);
    // Logs the names of the widgets in the order in which they are painted. Returning false lets
    // each paint go on as usual. The object dies before cleanup closes the window, which is fine
    // because Qt drops a filter whose object is gone.
    struct PaintOrder : QObject {
      QStringList order;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) order << o->objectName();
        return false;
      }
    } paints;
    auto* label = main_->SpeedMenu()->findChild<QLabel*>(QStringLiteral("UsingZenkakuLbl"));
    QVERIFY(label);
    // The log holds object names, so the page needs one; the label is already found by its own.
    main_->Page()->setObjectName(QStringLiteral("page"));
    main_->Page()->installEventFilter(&paints);
    label->installEventFilter(&paints);
    // Return adds one cell to the two already there, which gives the 3 awaited next.
    QTest::keyClick(main_->Page(), Qt::Key_Return);
    QTRY_COMPARE(LabelText(main_->SpeedMenu(), "UsingZenkakuLbl"), QStringLiteral("3"));
    // The text of a label changes before it is painted, so its paint is awaited separately; only
    // then is the order complete. value(0) gives an empty string for an empty list, which fails
    // the comparison without a crash.
    QTRY_VERIFY(paints.order.contains(QStringLiteral("UsingZenkakuLbl")));
    QCOMPARE(paints.order.value(0), QStringLiteral("page"));
  }

  void pageButtonsTurnPagesAndTypingReachesThePage() {
    // At 400 cells a page this makes three pages, so the clicks go 1 to 2, 2 to 3 and back to 2.
    // With only two pages the second step forward would have nowhere to go.
    Build(1200);
    Click("NextSpdBtn");
    QCOMPARE(ed_->page.currentPage, 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->Page()));
    Click("NextSpdBtn");
    Click("PriorSpdBtn");
    QCOMPARE(ed_->page.currentPage, 2);
    // Keys after a palette command are the page's: Down moves the caret on this page.
    const int cell = ed_->state.caretCell;
    // The key is sent to whatever widget has the focus, not to the page by name, so it lands where
    // a user's key would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(ed_->state.caretCell, cell + 1);

    // The commands run one after another on the same document, so their order matters: Open asks a
    // question first when the document has unsaved changes.
    for (const char* name : {"MarkSpdBtn", "AllSpdBtn", "DeleteMarkSpdBtn", "CopySpdBtn", "EndPageSpdBtn",
                             "BeginPageSpdBtn", "InsertShioriSpdBtn", "SaveSpdBtn", "OpenSpdBtn", "ReturnSpdBtn"}) {
      Click(name);
      QVERIFY2(QApplication::focusWidget() == main_->Page(), name);
    }
  }

  void buttonsDoNothingWhileAMessageBoxIsOpen() {
    Build(1200);
    // The flag is set by hand and no box is really open. The text has three pages, so a command
    // that got through would show as page 2 or as a mark; the flag is cleared again before cleanup
    // closes the window.
    ed_->process.messageBoxOpen = true;
    Click("NextSpdBtn");
    Click("MarkSpdBtn");
    QCOMPARE(ed_->page.currentPage, 1);
    QCOMPARE(ed_->state.marks.begin, kNoPos);
    ed_->process.messageBoxOpen = false;
  }

  void openWithUnsavedChangesCancelled() {
    Build(2);
    ed_->state.documentSaved = false;
    // The answer must be waiting before the click, since the question is asked and answered while
    // the click is being handled.
    shell_->answers.push_back(BoxAnswer::Cancel);
    Click("OpenSpdBtn");
    QCOMPARE(shell_->Texts(), (std::vector<std::string>{"文書は更新されています，保存しますか？"}));
    // Cancel ends the command before any file dialog, and the text keeps its two cells, the last
    // at position 1.
    QVERIFY(shell_->dialogs.empty());
    QCOMPARE(ed_->state.lastPos, 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->Page()));
  }

  void functionKeyStrip() {
    Build(3);
    TFunctionKeyDLG* keys = main_->FunctionKeys();
    QVERIFY(!keys->isVisible());  // FunctionKey is off
    QCOMPARE(keys->windowTitle(), QString::fromUtf8("RXM for Windows　ﾌｧﾝｸｼｮﾝｷｰ"));
    QCOMPARE(keys->size(), QSize(104, 226));
    const struct {
      const char* name;
      const char* caption;
      QRect place;
    } rows[] = {
        {"F1SpdBtn", "F1 ﾌﾞﾛｯｸ ﾏｰｸ", {0, 0, 92, 20}},    {"F2SpdBtn", "F2 ﾏｰｸ 削除", {0, 22, 86, 20}},
        {"F3SpdBtn", "F3 栞 挿入", {0, 50, 81, 20}},     {"F4SpdBtn", "F4 ﾌﾞﾛｯｸ 削除", {0, 78, 97, 20}},
        {"F5SpdBtn", "F5 ﾌﾞﾛｯｸ 切取", {0, 104, 97, 20}}, {"F6SpdBtn", "F6 ﾌﾞﾛｯｸ 貼付", {0, 126, 97, 20}},
        {"F7SpdBtn", "F7 ﾌﾞﾛｯｸ 複写", {0, 148, 97, 20}}, {"F8SpdBtn", "F8 ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ", {0, 176, 100, 20}},
        {"F9SpdBtn", "F9 終了", {0, 204, 60, 20}},       {"ReturnSpdBtn", "", {86, 206, 16, 16}},
    };
    for (const auto& r : rows) {
      QToolButton* b = Button(keys, r.name);
      QVERIFY2(b, r.name);
      QCOMPARE(b->text(), QString::fromUtf8(r.caption));
      QCOMPARE(b->geometry(), r.place);
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }

    // The menu item shows it whatever FunctionKey says, the bottoms lined up.
    main_->move(100, 60);
    // The command shows the strip but leaves the setting off, so the next PlaceToolWindows hides
    // it again, as checked at the end of this test.
    main_->Run(Command::ShowFunctionKeys);
    QVERIFY(keys->isVisible());
    QVERIFY(!ed_->settings.functionKey);
    const QRect m = main_->frameGeometry();
    const QRect k = keys->frameGeometry();
    QCOMPARE(k.left(), m.right() + 1);
    QCOMPARE(k.bottom(), m.bottom());

    // Its F1 runs the mark command, as the key does.
    QTest::mouseClick(Button(keys, "F1SpdBtn"), Qt::LeftButton);
    // The caret stands at the start of the text, so the mark begins at position 0, which is
    // distinct from kNoPos.
    QCOMPARE(ed_->state.marks.begin, 0);

    // Placing the tool windows follows FunctionKey.
    main_->PlaceToolWindows();
    QVERIFY(!keys->isVisible());
    ed_->settings.functionKey = true;
    main_->PlaceToolWindows();
    QVERIFY(keys->isVisible());
  }

  void informationOnAnEmptyText() {
    Build(0);
    TInformationDLG* info = main_->InformationDialog();
    // Fills the labels from the editor without opening the dialog. An empty text counts as 0
    // pages, shown with four digits as 0000.
    info->Fill();
    QCOMPARE(info->windowTitle(), QStringLiteral("RXM for Windows"));
    QCOMPARE(info->size(), QSize(312, 213));
    QCOMPARE(LabelText(info, "UsingSizeLbl"), QStringLiteral("0"));
    QCOMPARE(LabelText(info, "UsingZenkakuLbl"), QStringLiteral("0"));
    QCOMPARE(LabelText(info, "TotalPageLbl"), QStringLiteral("0000"));
    QCOMPARE(LabelText(info, "BufferSizeLbl"), QStringLiteral("65,536"));
    QCOMPARE(LabelText(info, "ProgramLbl"), QString::fromUtf8("『紙燕』for Windows"));
    QCOMPARE(LabelText(info, "VersionLbl"), QStringLiteral("Version 8.01c"));
    auto* tabs = info->findChild<QTabWidget*>(QStringLiteral("InformationTbNt"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString::fromUtf8("バージョン"));
    QCOMPARE(tabs->tabText(1), QString::fromUtf8("編集容量"));
    QCOMPARE(tabs->tabText(2), QString::fromUtf8("インストール"));
    for (const char* img : {"RXMImg1", "RXMImg2", "RXMImg3"})
      QVERIFY2(info->findChild<QLabel*>(QString::fromLatin1(img)), img);

    // The palette's 報 opens it; its OK closes it, and the page has the focus again.
    bool opened = false;
    // The handler has to be set before the click, because the click does not return until the
    // dialog has closed. With no dialog the pointer is null and opened stays false. Comparing with
    // info shows that the window's own dialog is the one that opens.
    test::OnModal([&](QDialog* d) {
      opened = d == info;
      if (d) d->findChild<QPushButton*>(QStringLiteral("VersionBtn"))->click();
    });
    Click("VersionSpdBtn");
    QVERIFY(opened);
    QVERIFY(!info->isVisible());
    // The window system hands the activation back after the dialog has gone.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->Page()));
  }

  void yokoFarewellReturnsToTheEditorWithNothingSaved() {
    Build(2);
    ed_->state.documentSaved = false;
    QElapsedTimer t;
    t.start();
    // Run returns only when the farewell has played to its end. The bound comes to 275 + 110 +
    // 1,100 = 1,485 ms and is only a minimum, since a busy machine may take longer.
    main_->Run(Command::YokoFarewell);
    // 275 ms, a step of 55 ms per 32 pixels and two more, 1,100 ms.
    QVERIFY2(t.elapsed() >= 275 + 2 * 55 + 1100, qPrintable(QString::number(t.elapsed())));
    QVERIFY(main_->isVisible());
    QVERIFY(shell_->boxes.empty());
    QVERIFY(shell_->dialogs.empty());
    // The document still counts as unsaved, no question was asked and no settings file was
    // written, so this farewell neither saves nor ends the program.
    QVERIFY(!ed_->state.documentSaved);
    QVERIFY(!QFile::exists(config_.filePath(QStringLiteral("RXMWIN.INI"))));
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(w->objectName() != QLatin1String("TEndingDLG"));
  }

  void farewellWindow() {
    TEndingDLG w;
    QCOMPARE(w.size(), QSize(392, 97));
    QCOMPARE(w.EndingLbl()->pos(), QPoint(32, 32));
    // isHidden() tells a label hidden on purpose from one that is merely not visible yet because
    // its window has not been shown.
    QVERIFY(w.EndingLbl()->isHidden());
    QCOMPARE(w.MovePenImg()->geometry(), QRect(180, 32, 32, 32));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QImage img = w.grab().toImage();
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));
    // The window is 392 wide, so its columns run from 0 to 391. Red is expected one column in from
    // the left edge and two in from the right, at 389.
    QCOMPARE(img.pixelColor(1, 50), QColor(Qt::red));
    QCOMPARE(img.pixelColor(389, 50), QColor(Qt::red));
    QCOMPARE(img.pixelColor(100, 80), QColor(Qt::white));
  }

  void greetingWaitsASecondAndLeavesTheFocusOnThePage() {
    Build(0);
    // The page must have the focus before the greeting; otherwise the last check could not show
    // that the greeting left it there.
    main_->FocusPage();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->Page()));
    QElapsedTimer t;
    t.start();
    main_->ShowGreeting();
    QVERIFY2(t.elapsed() >= 1000, qPrintable(QString::number(t.elapsed())));
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(w->objectName() != QLatin1String("THajimemasiteDLG"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(main_->Page()));
  }

  void splashStaysUntilTheLoopRuns() {
    NewEditor();
    QElapsedTimer t;
    t.start();
    // QPointer turns null when the widget is destroyed, so the test can watch the splash go
    // without owning it. ShowSplash itself takes at least 550 ms and returns with the splash still
    // on screen.
    QPointer<QWidget> splash = ShowSplash(ed_->system());
    QVERIFY(t.elapsed() >= 550);
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->size(), QSize(540, 400));
    QTRY_VERIFY(!splash);  // released: gone once events are handled again
  }

  void greetingColourByDisplay() {
    const struct {
      bool low;
      QColor color;
    } rows[] = {{true, QColor(0, 128, 128)}, {false, QColor(192, 220, 192)}};
    for (const auto& r : rows) {
      // The flag is passed in directly, so both colours are checked whatever screen the test runs
      // on, and the window is never shown.
      THajimemasiteDLG g(r.low);
      QCOMPARE(g.size(), QSize(120, 333));
      QCOMPARE(g.palette().color(QPalette::Window), r.color);
      QCOMPARE(g.findChildren<QLabel*>().size(), 6);
    }
  }
};

QTEST_MAIN(TestToolWindows)
#include "test_tool_windows.moc"
