#include <QPaintEvent>
#include <QScrollBar>
#include <QtTest>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "editor/RepaintStrips.h"
#include "layout/PageMap.h"
#include "platform/QtSurface.h"
#include "render/CaretPlace.h"
#include "render/PagePainter.h"

using namespace rxm;

namespace {

// The regions of the paints of the page, and the paints of its scroll bar.
class PaintLog : public QObject {
 public:
  PaintLog(QWidget& page, QWidget& bar) : page_(page), bar_(bar) {
    page.installEventFilter(this);
    bar.installEventFilter(this);
  }
  std::vector<QRegion> page;
  int bar = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == &page_) page.push_back(static_cast<QPaintEvent*>(event)->region());
    if (event->type() == QEvent::Paint && watched == &bar_) ++bar;
    return false;
  }

 private:
  QWidget& page_;
  QWidget& bar_;
};

}  // namespace

// What a key repaints in the running window: a caret move its two boxes and the position display, a page
// turn the page above its scroll bar, which paints only when its thumb moves.
class TestRepaintAreas : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private:
  // The window on text in a buffer of capacity bytes, on page 1 with the caret at (line, cell) and the page
  // focused; its paints are logged from then on.
  void Build(const std::string& text, std::int32_t capacity, std::int16_t line = 0, std::int16_t cell = 0) {
    NewEditor();
    ed_->text.capacity = capacity;
    ed_->text.bytes = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(capacity));
    test::SetText(*ed_, text);
    QVERIFY(NewWindow());
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    main_->Page()->setFocus();
    ed_->state.caretLine = line;
    ed_->state.caretCell = cell;
    main_->Display().MoveEditCaret();
    RepaintPage(*ed_, true);
    QTest::qWait(50);
    log_.emplace(*main_->Page(), *main_->Page()->ScrollBar());
  }
  // 1,000 pages of あ: the thumb moves every two or three.
  void Build() {
    std::string text;
    for (int i = 0; i < 400 * 1000; ++i) text += "\x82\xA0";
    Build(text, 1 << 20);
  }
  // The region the next paint of the page covers, after key.
  QRegion PaintedAfter(Qt::Key key) {
    log_->page.clear();
    QTest::keyClick(main_->Page(), key);
    QTest::qWait(20);
    QRegion all;
    for (const QRegion& r : log_->page) all += r;
    return all;
  }
  QRect CaretRect() const { return main_->Display().Caret().Box(); }

  std::optional<PaintLog> log_;

 private Q_SLOTS:
  void cleanup() {
    log_.reset();
    CloseWindow();
  }

  void aCaretMovePaintsTheBoxesItLeftAndEnteredAndThePosition() {
    Build();
    const QRect position = ToQRect(CaretPositionRect(ed_->geometry));
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right}) {
      const QRect left = CaretRect();
      const QRegion painted = PaintedAfter(key);
      QVERIFY(CaretRect() != left);
      QCOMPARE(painted, (QRegion(left) + CaretRect() + position) & main_->Page()->rect());
      QCOMPARE(log_->bar, 0);
    }
  }

  // A character typed inside a line that still has room repaints that line, the caret and the position.
  void typingPaintsTheLineItChanged() {
    std::string text;
    for (int line = 0; line < 5; ++line) text += std::string(20, 'A') + "\r\n";
    Build(text, 65536, 2, 3);
    const QRect left = CaretRect();
    log_->page.clear();
    QTest::keyClicks(main_->Page(), QStringLiteral("xy"));
    QTest::qWait(20);
    QCOMPARE(ed_->state.lastPos, 5 * 11 + 1);  // two cells more
    QRegion painted;
    for (const QRegion& r : log_->page) painted += r;
    const QRegion expected =
        QRegion(ToQRect(LineStrip(*ed_, 2, 2, false))) + left + CaretRect() + ToQRect(CaretPositionRect(ed_->geometry));
    QCOMPARE(painted, expected & main_->Page()->rect());
  }

  void aPageTurnPaintsThePageAndTheBarOnlyWhenItsThumbMoves() {
    Build();
    const QRect bar = main_->Page()->ScrollBar()->geometry();
    const QRegion pageArea = QRegion(main_->Page()->rect()) - bar;
    int still = 0;
    for (int n = 0; n < 6; ++n) {
      const int thumb = main_->Page()->ScrollBar()->value();
      log_->bar = 0;
      const QRegion painted = PaintedAfter(Qt::Key_PageDown);
      // A moving thumb has the page paint the background under the bar as well.
      const bool moved = main_->Page()->ScrollBar()->value() != thumb;
      QCOMPARE(painted, moved ? pageArea + bar : pageArea);
      QCOMPARE(log_->bar > 0, moved);
      still += !moved;
    }
    QCOMPARE(ed_->page.currentPage, 7);
    QVERIFY(still >= 2);
  }
};

QTEST_MAIN(TestRepaintAreas)
#include "test_repaint_areas.moc"
