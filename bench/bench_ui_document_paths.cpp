// The paths a writer meets on a full text, through the real main window offscreen and the prose corpus
// repeated to fill the 2 MB buffer, each next to its floor in the same run:
// - one character committed by the input method at the start of the text, with the repaint of what it
//   invalidated, against the memmove of the text's bytes;
// - the open of a 2 MB document from the file to the laid-out page, the paint apart, and the
//   import of a 2 MB Shift-JIS text the same way, against reading the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QInputMethodEvent>
#include <QPaintEvent>

#include <chrono>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "OffscreenMainWindow.h"
#include "editor/History.h"
#include "editor/TextPrimitives.h"
#include "files/Document.h"
#include "files/TextCells.h"
#include "render/PagePainter.h"

namespace {

using rxm::bench::OffscreenMainWindow;

// The cell bytes of the full text: room is left for what the typing inserts.
constexpr std::size_t kFullTextBytes = rxm::bench::kFullCapacity - 4096;

// Adds up the area of the paint events a widget gets.
class PaintedArea : public QObject {
 public:
  double pixels = 0;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QRect r = static_cast<QPaintEvent*>(event)->rect();
      pixels += static_cast<double>(r.width()) * r.height();
      ++paints;
    }
    return false;
  }
};

// Rounds of command, each followed outside the timing by the paints it asked for, until the state is done;
// counters: the cells then in the text and the first round's time. The first round is kept for the whole
// process (first names the benchmark's own slot): Qt keeps the glyphs it has drawn, so only the process's
// first open or import meets the text's characters cold (run the benchmark alone for that).
template <class Command>
void TimeCommand(benchmark::State& state, OffscreenMainWindow& w, double& first, Command&& command) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    command();
    if (first < 0) first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (!w.shell.boxes.empty()) state.SkipWithError("the command said something");
  state.counters["cells"] = w.ed->state.lastPos + 1;
  state.counters["first_ms"] = first;
}

// The corpus filling the buffer written to a scratch file; empty (and the benchmark skipped) without it.
std::string FullCorpusFile(const QTemporaryDir& dir, benchmark::State& state) {
  const std::string text = rxm::bench::CorpusOfCells(kFullTextBytes);
  if (text.empty()) {
    state.SkipWithError(rxm::bench::kNoCorpus);
    return {};
  }
  const std::string path = dir.filePath(QStringLiteral("full.txt")).toStdString();
  rxm::bench::WriteFile(path, text);
  state.counters["text_bytes"] = static_cast<double>(text.size());
  return path;
}

// One full-width character committed at line 0, cell 0 of page 1, and the paint events that follow; it is
// taken away again outside the timing.
void BM_TypeAtTheStartOfAFullText(benchmark::State& state) {
  QTemporaryDir dir;
  OffscreenMainWindow w;
  const std::string path = FullCorpusFile(dir, state);
  if (path.empty()) return;
  if (!w.Import(path)) {
    state.SkipWithError("the corpus did not import quietly");
    return;
  }
  PaintedArea painted;
  w.main->Page()->installEventFilter(&painted);
  for (auto _ : state) {
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("あ"));
    QCoreApplication::sendEvent(w.main->Page(), &commit);
    QApplication::processEvents();
    state.PauseTiming();
    rxm::DeleteCells(*w.ed, 0, 0);
    rxm::ClearHistory(*w.ed);
    w.ed->state.caretLine = 0;
    w.ed->state.caretCell = 0;
    rxm::RepaintPage(*w.ed, true);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  if (!w.shell.boxes.empty()) state.SkipWithError("the typing said something");
  state.counters["cells"] = w.ed->state.lastPos + 1;
  // Half the paints are the undo's outside the timing; each round paints the same.
  state.counters["painted_px"] = painted.pixels / (2 * static_cast<double>(state.iterations()));
  state.counters["paints"] = painted.paints / (2 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TypeAtTheStartOfAFullText)->Unit(benchmark::kMicrosecond);

// The floor of typing: the move of the text's bytes the insertion needs.
void BM_MoveTheFullTextByOneCell(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(rxm::bench::kFullCapacity);
  for (auto _ : state) {
    std::memmove(buffer.data() + 2, buffer.data(), kFullTextBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MoveTheFullTextByOneCell)->Unit(benchmark::kMicrosecond);

// A 2 MB document (or an empty one) opened through the menu command, from the file to the laid-out page;
// the paint it asks for follows outside the timing.
void BM_OpenADocument(benchmark::State& state) {
  QTemporaryDir dir;
  OffscreenMainWindow w;
  const std::string path = dir.filePath(QStringLiteral("full.rxm")).toStdString();
  w.shell.fileAnswer = path;
  if (!rxm::SaveDocument(*w.ed, rxm::kAnyDocumentName)) return state.SkipWithError("the document was not saved");
  if (state.range(0) != 0) {
    // The corpus's cells behind the saved header, so that the window has not met its characters yet.
    const std::string text = rxm::bench::CorpusOfCells(kFullTextBytes);
    if (text.empty()) return state.SkipWithError(rxm::bench::kNoCorpus);
    std::vector<std::uint8_t> cells(kFullTextBytes);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    cells.resize(rxm::TextToCells(bytes, false, cells).cellBytes);
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(cells.data()), static_cast<std::streamsize>(cells.size()));
  }
  QApplication::processEvents();
  static double firsts[2] = {-1, -1};  // of each size
  TimeCommand(state, w, firsts[state.range(0) != 0], [&] { rxm::OpenDocument(*w.ed); });
}
BENCHMARK(BM_OpenADocument)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The 2 MB Shift-JIS text with CR LF imported through the menu command, the paint apart.
void BM_ImportATwoMegabyteShiftJisText(benchmark::State& state) {
  QTemporaryDir dir;
  OffscreenMainWindow w;
  const std::string path = FullCorpusFile(dir, state);
  if (path.empty()) return;
  w.shell.fileAnswer = path;
  static double first = -1;
  TimeCommand(state, w, first, [&] { rxm::OpenTextFile(*w.ed); });
}
BENCHMARK(BM_ImportATwoMegabyteShiftJisText)->Unit(benchmark::kMillisecond);

// The floors of opening and importing: reading the text file, or a file of the document's size, whole.
void BM_ReadTheFile(benchmark::State& state) {
  QTemporaryDir dir;
  std::string path = FullCorpusFile(dir, state);
  if (path.empty()) return;
  if (state.range(0) != 0) {
    const std::size_t cells = rxm::bench::CellBytesOf(rxm::bench::CorpusOfCells(kFullTextBytes));
    path = dir.filePath(QStringLiteral("full.rxm")).toStdString();
    rxm::bench::WriteFile(path, std::string(rxm::kDocumentHeaderSize + cells, '\x82'));
  }
  std::vector<char> into(2 * rxm::bench::kFullCapacity);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::read(fd, into.data(), into.size());
    ::close(fd);
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_ReadTheFile)->ArgName("document")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

RXM_FLOOR(BM_TypeAtTheStartOfAFullText, BM_MoveTheFullTextByOneCell);
RXM_FLOOR(BM_OpenADocument, BM_ReadTheFile);
RXM_FLOOR(BM_ImportATwoMegabyteShiftJisText, BM_ReadTheFile);

}  // namespace

int main(int argc, char** argv) { return rxm::bench::RunWindowBenchmarks(argc, argv); }
