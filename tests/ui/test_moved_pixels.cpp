#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QtTest>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "editor/RepaintStrips.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

using namespace rxm;

namespace {

// The regions of the page's paints.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget& page) : page_(page) { page.installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == &page_) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }

 private:
  QWidget& page_;
};

// Three pages of lines: every fourth full (its newline below the last cell), every fifth empty, the rest
// of varying length, in varying kana.
std::string Text() {
  std::string text;
  for (int i = 0; i < 60; ++i) {
    const int n = i % 5 == 3 ? 0 : i % 4 == 0 ? 20 : (i * 7) % 19 + 1;
    for (int k = 0; k < n; ++k) {
      text += '\x82';
      text += static_cast<char>(0xA0 + (i * 3 + k) % 80);
    }
    text += "\r\n";
  }
  return text;
}

// With hanging punctuation: lines that run on past the last cell into a 。 that hangs below it, every third
// one short, so that an edit makes marks start and stop hanging.
std::string HangingText() {
  std::string text;
  for (int i = 0; i < 60; ++i) {
    const int n = i % 3 == 2 ? 7 : 20;
    for (int k = 0; k < n; ++k) {
      text += '\x82';
      text += static_cast<char>(0xA0 + (i * 5 + k) % 80);
    }
    text += "\x81\x42";  // 。
    for (int k = 0; k < i % 4; ++k) text += "\x82\xA0";
    text += "\r\n";
  }
  return text;
}

struct Case {
  const char* name;
  int line, cell;
  std::vector<Qt::Key> keys;
  bool moves;             // the page's middle lines are moved to the left, not drawn again
  bool marks = false;     // block marks and bookmarks on the lines after the caret
  bool search = false;    // a search match shown after the caret
  bool newlineMarks = true;
  bool hang = false;  // hanging punctuation on, over HangingText
};

}  // namespace

// Edits that move the rest of the page by whole lines move its pixels; what the window shows afterwards is
// what a full repaint of the same state shows.
class TestMovedPixels : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

  // The page above its scroll bar as the window's image holds it, not painted afresh.
  QImage Shown() {
    QWidget* page = main_->Page();
    const QPoint at = page->mapTo(main_.get(), QPoint(0, 0));
    const QSize size(page->width(), page->height() - main_->Page()->ScrollBar()->height());
    return main_->screen()->grabWindow(main_->winId(), at.x(), at.y(), size.width(), size.height()).toImage();
  }

  void Run(const Case& c) {
    NewEditor();
    ed_->text.capacity = 1 << 16;
    ed_->text.bytes = std::make_unique<std::uint8_t[]>(1 << 16);
    test::SetText(*ed_, c.hang ? HangingText() : Text());
    ed_->settings.kaigyouMark = c.newlineMarks;
    QVERIFY(NewWindow());
    ed_->options.hangingPunctuation = c.hang;  // after the window's start, which reads the program's options
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    main_->Page()->setFocus();
    LayoutPage(*ed_);
    // The marks really hang: the first line holds its 20 cells and the 。 below them (and the newline
    // pulled up behind it).
    if (c.hang) QVERIFY(ed_->page.lineCells[0] > ed_->settings.ketaSuu);
    if (c.marks) {
      ed_->state.marks = {CellTextPos(*ed_, c.line + 2, 1), CellTextPos(*ed_, c.line + 9, 0)};
      for (int n = 0; n < 3; ++n) ed_->bookmarks.slots[static_cast<std::size_t>(n)] = CellTextPos(*ed_, c.line + 4 + n * 3, 0);
      ed_->bookmarks.lastBookmark = 2;
    }
    if (c.search) ed_->searchMatch = {SearchMode::Search, CellTextPos(*ed_, c.line + 5, 0), 3};
    ed_->state.caretLine = static_cast<std::int16_t>(c.line);
    ed_->state.caretCell = static_cast<std::int16_t>(c.cell);
    main_->Display().MoveEditCaret();
    RepaintPage(*ed_, true);
    QTest::qWait(50);
    const std::string before(reinterpret_cast<const char*>(ed_->text.bytes.get()), 2 * (ed_->state.lastPos + 1));
    PaintLog log(*main_->Page());
    for (const Qt::Key key : c.keys) {
      QTest::keyClick(main_->Page(), key);
      QTest::qWait(20);
    }
    if (c.keys.size() == 1)
      QVERIFY(std::string(reinterpret_cast<const char*>(ed_->text.bytes.get()), 2 * (ed_->state.lastPos + 1)) != before);
    const QImage shown = Shown();
    const QRegion painted = log.painted;
    main_->Page()->repaint();
    const QImage full = Shown();
    QCOMPARE(shown.size(), full.size());
    int differ = 0;
    QPoint first;
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x)
        if (shown.pixel(x, y) != full.pixel(x, y) && differ++ == 0) first = QPoint(x, y);
    if (differ) qWarning("%d pixels differ, the first at (%d, %d)", differ, first.x(), first.y());
    QCOMPARE(differ, 0);
    // A point in the middle of the page's middle line: moved, not painted.
    const PixelRect middle = LineStrip(*ed_, 10, 10, true);
    const QPoint inside((middle.left + middle.right) / 2, ed_->geometry.charY[10] + 2);
    if (c.moves) QVERIFY(!painted.contains(inside));
  }

 private Q_SLOTS:
  void initTestCase() { QGuiApplication::styleHints()->setCursorFlashTime(0); }  // a caret that stays on
  void cleanup() { CloseWindow(); }

  void anEditThatMovesLinesShowsTheFullRepaintsPixels_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(Cases().size()); ++i) QTest::newRow(Cases()[static_cast<std::size_t>(i)].name) << i;
  }
  void anEditThatMovesLinesShowsTheFullRepaintsPixels() {
    QFETCH(int, index);
    Run(Cases()[static_cast<std::size_t>(index)]);
  }

 private:
  static const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Enter at the start of the text", 0, 0, {Qt::Key_Return}, true},
        {"Enter, then BackSpace", 0, 0, {Qt::Key_Return, Qt::Key_Backspace}, false},
        {"Enter at the start of the page's last line", 19, 0, {Qt::Key_Return}, false},
        {"Enter inside a line", 5, 3, {Qt::Key_Return}, true},
        {"Enter with marks and bookmarks on the moved lines", 4, 0, {Qt::Key_Return}, true, true},
        {"Enter with a search match shown", 4, 0, {Qt::Key_Return}, false, false, true},
        {"Enter with the newline marks off", 0, 0, {Qt::Key_Return}, true, false, false, false},
        {"BackSpace of an empty line's newline", 4, 0, {Qt::Key_Backspace}, false},
        {"BackSpace of a newline, marks on the moved lines", 4, 0, {Qt::Key_Backspace}, false, true},
        {"BackSpace at the page's first line", 1, 0, {Qt::Key_Backspace}, false},
        {"Delete of an empty line's newline", 3, 0, {Qt::Key_Delete}, false},
        {"Delete of a newline, the newline marks off", 3, 0, {Qt::Key_Delete}, false, false, false, false},
        {"Delete of a newline, a search match shown", 3, 0, {Qt::Key_Delete}, false, false, true},
        {"Delete of the newline of the page's last line", 19, 1, {Qt::Key_Delete}, false},
        {"Enter at the start of the first line, then Delete of it", 0, 0, {Qt::Key_Return, Qt::Key_Up, Qt::Key_Delete}, false},
        {"Hanging: Enter at the start of the text", 0, 0, {Qt::Key_Return}, false, false, false, true, true},
        {"Hanging: Enter inside a line whose mark hangs", 3, 10, {Qt::Key_Return}, false, false, false, true, true},
        {"Hanging: Enter at the cell before a hung mark", 0, 19, {Qt::Key_Return}, false, false, false, true, true},
        {"Hanging: BackSpace of a newline after a hung mark", 2, 0, {Qt::Key_Backspace}, false, false, false, true, true},
        {"Hanging: Delete of a newline, marks on the moved lines", 4, 1, {Qt::Key_Delete}, false, true, false, true, true},
    };
    return cases;
  }
};

QTEST_MAIN(TestMovedPixels)
#include "test_moved_pixels.moc"
