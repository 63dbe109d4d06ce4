// Cost of one search step over a full text whose only match lies at the far end, forward and backward,
// against memmem over the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "EditorFixture.h"
#include "TestShell.h"
#include "editor/CaretMoves.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"
#include "search/CellMatch.h"
#include "search/Search.h"
#include "search/SearchTexts.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;  // the full-size text buffer
constexpr rxm::TextPos kCells = kCapacity / 2;
constexpr std::uint8_t kFill[] = {0x82, 0xA0};                 // あ, everywhere but the match
constexpr std::uint8_t kPattern[] = {0x82, 0xA2, 0x82, 0xA4};  // いう

// A full text of あ with いう at its start (atEnd false) or at its end, the pattern taken in that direction.
std::unique_ptr<rxm::Editor> FullText(rxm::test::TestShell& shell, bool atEnd) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  for (rxm::TextPos p = 0; p < kCells; ++p) std::memcpy(ed->text.bytes.get() + 2 * p, kFill, 2);
  std::memcpy(ed->text.bytes.get() + (atEnd ? kCapacity - 4 : 0), kPattern, 4);
  ed->state.lastPos = kCells - 1;
  rxm::AcceptSearchTexts(*ed, {"いう", {}, atEnd}, false);
  rxm::RepaintPage(*ed, true);
  return ed;
}

// The caret back where the step starts: line 0, cell 0 of page 1, or behind the text on its last page.
void PlaceCaret(rxm::Editor& ed, bool atStart) {
  if (atStart) {
    ed.page.currentPage = 1;
    ed.page.pageStart = 0;
    rxm::LayoutPage(ed);
    ed.state.caretLine = 0;
    ed.state.caretCell = 0;
  } else {
    rxm::SeekPage(ed, kCells - 1);
    rxm::LayoutPage(ed);
    ed.state.caretLine = ed.page.firstEmptyLine;  // the empty line behind the last one
    ed.state.caretCell = 0;
  }
}

// FindNext as the command runs it: the scan, then the match's page shown (a walk over every page between).
void FindNextStep(benchmark::State& state, bool forward) {
  rxm::test::TestShell shell;
  auto ed = FullText(shell, forward);
  for (auto _ : state) {
    state.PauseTiming();
    PlaceCaret(*ed, forward);
    state.ResumeTiming();
    const rxm::TextPos p = rxm::FindNext(*ed);
    benchmark::DoNotOptimize(p);
    if (p != (forward ? kCells - 2 : 0)) state.SkipWithError("the match was not found");
  }
  state.SetBytesProcessed(state.iterations() * kCapacity);
}

void BM_FindNextForward(benchmark::State& state) { FindNextStep(state, true); }
void BM_FindNextBackward(benchmark::State& state) { FindNextStep(state, false); }
BENCHMARK(BM_FindNextForward)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindNextBackward)->Unit(benchmark::kMicrosecond);

// The scan of FindNext alone, over the whole text.
void Scan(benchmark::State& state, bool forward) {
  rxm::test::TestShell shell;
  auto ed = FullText(shell, forward);
  const rxm::CellPattern pattern{ed->search.pattern.data(), ed->search.compareBytes, ed->search.PatternCells()};
  for (auto _ : state) {
    const rxm::TextPos p = forward ? rxm::FindForward(ed->text.bytes.get(), pattern, 1, kCells - 2)
                                   : rxm::FindBackward(ed->text.bytes.get(), pattern, kCells - 2);
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(state.iterations() * kCapacity);
}

void BM_ScanForward(benchmark::State& state) { Scan(state, true); }
void BM_ScanBackward(benchmark::State& state) { Scan(state, false); }
BENCHMARK(BM_ScanForward)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanBackward)->Unit(benchmark::kMicrosecond);

// What FindNext spends besides the scan: showing the last page from page 1, one page laid out at a time.
void BM_ShowLastPage(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = FullText(shell, true);
  for (auto _ : state) {
    state.PauseTiming();
    PlaceCaret(*ed, true);
    state.ResumeTiming();
    rxm::ShowPageOf(*ed, kCells - 2, 0, 0);
    benchmark::DoNotOptimize(ed->page.pageStart);
  }
}
BENCHMARK(BM_ShowLastPage)->Unit(benchmark::kMicrosecond);

// The anchor: the C library's memmem over the same 2 MB for the same four bytes at the end.
void BM_Memmem(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = FullText(shell, true);
  for (auto _ : state) {
    const void* hit = memmem(ed->text.bytes.get(), kCapacity, kPattern, sizeof kPattern);
    benchmark::DoNotOptimize(hit);
  }
  state.SetBytesProcessed(state.iterations() * kCapacity);
}
BENCHMARK(BM_Memmem)->Unit(benchmark::kMicrosecond);

}  // namespace
