// What the running main window (offscreen) repaints for a caret move, a typed newline and a page turn in a
// 2 MB text: the time from the key to the painted page, the rectangles painted and the cells drawn in
// them. The floor is the same window painting one character box for a key it ignores.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CorpusCells.h"
#include "EditorFixture.h"
#include "OffscreenMainWindow.h"
#include "RecordingSurface.h"
#include "ScriptedQtShell.h"
#include "app/forms/Mainunit.h"
#include "app/forms/PageWidget.h"
#include "files/TextCells.h"
#include "render/PagePainter.h"

namespace {

constexpr std::int32_t kTextBytes = 2 * 1024 * 1024;

// The Shift-JIS corpus (RXM_CORPUS names its folder, /tmp/rxm-corpus by default) repeated to 2 MB of cells.
std::vector<std::uint8_t> Corpus2MbCells() { return rxm::bench::CorpusCells(kTextBytes); }

// Records the region of every paint of the page, and counts those of its scroll bar and of the window
// around it (which should have nothing to paint under its opaque page).
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget& page) : page_(page), bar_(*page.findChild<QScrollBar*>()), window_(*page.window()) {
    for (QWidget* w : {&page_, &bar_, &window_}) w->installEventFilter(this);
  }
  std::vector<QRegion> regions;
  int barPaints = 0;
  int windowPaints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (watched == &page_) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    barPaints += watched == &bar_;
    windowPaints += watched == &window_;
    return false;
  }

 private:
  QWidget& page_;
  QWidget& bar_;
  QWidget& window_;
};

// The main window on a 2 MB text, shown and painted, the caret at the page's first cell.
struct Window {
  Window() {
    ed->env.settingsFilePath = config.filePath(QStringLiteral("RXMWIN.INI")).toStdString();
    ed->env.defaultFontName = "FixedSys";
    ed->env.defaultFontSize = 14;
    ed->process.firstPaintPending = false;
    const std::vector<std::uint8_t> cells = Corpus2MbCells();
    rxm::test::SetText(*ed, std::string_view(reinterpret_cast<const char*>(cells.data()), cells.size()));
    main = std::make_unique<rxm::TMain>(*ed, std::nullopt);
    log = std::make_unique<PaintLog>(*main->Page());
    main->show();
    main->Page()->setFocus();
    main->Display().BuildGlyphCaches();
    QApplication::processEvents();
  }
  void Key(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(main->Page(), &press);
    QApplication::processEvents();
  }
  // The cells (text and glyph copies in the grid) the last paint's rectangles draw.
  int CellsOfLastPaint() const {
    if (log->regions.empty()) return 0;
    int cells = 0;
    for (const QRect& r : log->regions.back()) {
      rxm::test::RecordingSurface s;
      rxm::PaintPage(*ed, s, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
      for (const rxm::test::DrawOp& op : s.ops) {
        const bool drawn = op.kind == rxm::test::DrawOp::Kind::Copy || op.kind == rxm::test::DrawOp::Kind::Text;
        cells += drawn && op.at.y < ed->geometry.centreMarkY;
      }
    }
    return cells;
  }
  void Report(benchmark::State& state, std::size_t paintsBefore, int barBefore, int windowBefore) {
    const auto perKey = [&](double n) { return benchmark::Counter(n / static_cast<double>(state.iterations())); };
    state.counters["paints/key"] = perKey(static_cast<double>(log->regions.size() - paintsBefore));
    state.counters["bar/key"] = perKey(log->barPaints - barBefore);
    state.counters["window/key"] = perKey(log->windowPaints - windowBefore);
    state.counters["rects"] = log->regions.empty() ? 0 : log->regions.back().rectCount();
    state.counters["cells"] = CellsOfLastPaint();
  }

  QTemporaryDir config;
  rxm::test::ScriptedQtShell shell;
  std::unique_ptr<rxm::Editor> ed = rxm::test::MakeEditor(shell, shell, kTextBytes + 65536);
  std::unique_ptr<rxm::TMain> main;  // made once the first paint's tasks count as done
  std::unique_ptr<PaintLog> log;
};

Window& TheWindow() {
  static Window w;
  return w;
}

// Keys a and b by turns, each to its painted page.
void Keys(benchmark::State& state, Qt::Key a, Qt::Key b) {
  Window& w = TheWindow();
  if (w.ed->state.lastPos < 0) {
    state.SkipWithError("no corpus: RXM_CORPUS names the folder of ref.sjis.txt (/tmp/rxm-corpus by default)");
    return;
  }
  const std::size_t before = w.log->regions.size();
  const int barBefore = w.log->barPaints, windowBefore = w.log->windowPaints;
  for (auto _ : state) w.Key(state.iterations() % 2 ? b : a);
  w.Report(state, before, barBefore, windowBefore);
}

// Down and up again: the caret leaves one cell and enters another, the position display changes.
void BM_CaretDownUp(benchmark::State& state) { Keys(state, Qt::Key_Down, Qt::Key_Up); }
BENCHMARK(BM_CaretDownUp)->Unit(benchmark::kMicrosecond)->Iterations(400);

// Enter at the start of the text, then Backspace: the lines from the caret's to the page's end, twice.
void BM_EnterAtTheStart(benchmark::State& state) { Keys(state, Qt::Key_Return, Qt::Key_Backspace); }
BENCHMARK(BM_EnterAtTheStart)->Unit(benchmark::kMicrosecond)->Iterations(400);

// One page on, key by key.
void BM_PageDown(benchmark::State& state) { Keys(state, Qt::Key_PageDown, Qt::Key_PageDown); }
BENCHMARK(BM_PageDown)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The floor: one character box painted, as a caret blink asks for it.
void BM_FloorOneBox(benchmark::State& state) {
  Window& w = TheWindow();
  const rxm::PageGeometry& g = w.ed->geometry;
  const QRect box(g.charX[0], g.charY[0], g.cellWidth, g.cellHeight);
  for (auto _ : state) {
    w.main->Page()->update(box);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FloorOneBox)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The whole page painted, for comparison.
void BM_WholePage(benchmark::State& state) {
  Window& w = TheWindow();
  for (auto _ : state) {
    w.main->Page()->update();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_WholePage)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

int main(int argc, char** argv) { return rxm::bench::RunWindowBenchmarks(argc, argv); }
