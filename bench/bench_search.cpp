// Cost of one search step over a full text of prose whose only match lies at the far end, forward and backward,
// against memmem over the same bytes and against a plain pass over them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <memory>

#include "Corpus.h"
#include "EditorFixture.h"
#include "Ratios.h"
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
constexpr std::uint8_t kPattern[] = {0x81, 0xAC, 0x81, 0xAC};  // 〓〓, which the prose never holds

// The corpus's cells filling the buffer (full-width spaces after its last newline), with 〓〓 at its start
// (atEnd false) or at its end, the pattern taken in that direction; null (the run skipped) without the corpus
// or when the pattern occurs in it.
std::unique_ptr<rxm::Editor> FullText(benchmark::State& state, rxm::test::TestShell& shell, bool atEnd) {
  std::string cells = rxm::bench::CorpusCells(kCapacity);
  if (cells.empty()) {
    state.SkipWithError(rxm::bench::kNoCorpus);
    return nullptr;
  }
  while (cells.size() < kCapacity) cells += "\x81\x40";
  if (memmem(cells.data(), cells.size(), kPattern, sizeof kPattern)) {
    state.SkipWithError("the corpus holds the pattern");
    return nullptr;
  }
  std::memcpy(cells.data() + (atEnd ? kCapacity - 4 : 0), kPattern, 4);
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  rxm::test::SetText(*ed, cells);
  rxm::AcceptSearchTexts(*ed, {"〓〓", {}, atEnd}, false);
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
  auto ed = FullText(state, shell, forward);
  if (!ed) return;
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
  auto ed = FullText(state, shell, forward);
  if (!ed) return;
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
  auto ed = FullText(state, shell, true);
  if (!ed) return;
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
  auto ed = FullText(state, shell, true);
  if (!ed) return;
  for (auto _ : state) {
    const void* hit = memmem(ed->text.bytes.get(), kCapacity, kPattern, sizeof kPattern);
    benchmark::DoNotOptimize(hit);
  }
  state.SetBytesProcessed(state.iterations() * kCapacity);
}
BENCHMARK(BM_Memmem)->Unit(benchmark::kMicrosecond);

// The second floor: one plain pass over the same bytes, memchr looking for a byte that no cell holds.
void BM_PlainPass(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = FullText(state, shell, true);
  if (!ed) return;
  const std::uint8_t* bytes = ed->text.bytes.get();
  for (auto _ : state) {
    const void* hit = std::memchr(bytes, 0xFF, kCapacity);
    benchmark::DoNotOptimize(hit);
    if (hit) state.SkipWithError("a cell holds 0xFF");
  }
  state.SetBytesProcessed(state.iterations() * kCapacity);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMicrosecond);

RXM_FLOOR(BM_FindNextForward, BM_Memmem);
RXM_FLOOR(BM_FindNextBackward, BM_Memmem);
RXM_FLOOR(BM_ScanForward, BM_Memmem);
RXM_FLOOR(BM_ScanBackward, BM_Memmem);
RXM_FLOOR(BM_ScanForward, BM_PlainPass);
RXM_FLOOR(BM_ScanBackward, BM_PlainPass);

}  // namespace
