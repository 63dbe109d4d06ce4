// The walk to the last page of a full 2 MB text of real prose (the page count of the information dialog,
// the page jump, Ctrl+End), with hanging punctuation off and on, against a bare scan for its newlines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Corpus.h"
#include "EditorFixture.h"
#include "Ratios.h"
#include "TestShell.h"
#include "layout/PageMap.h"

namespace {

constexpr std::int32_t kTextBytes = 2 * 1024 * 1024;

// The corpus repeated to 2 MB of cells; empty when it is missing.
std::vector<std::uint8_t> Corpus2MbCells() {
  const std::string cells = rxm::bench::CorpusCells(kTextBytes - 4096);
  return {cells.begin(), cells.end()};
}

std::unique_ptr<rxm::Editor> CorpusEditor(rxm::test::TestShell& shell, const std::vector<std::uint8_t>& cells) {
  auto ed = rxm::test::MakeEditor(shell, kTextBytes);
  rxm::test::SetText(*ed, std::string_view(reinterpret_cast<const char*>(cells.data()), cells.size()));
  return ed;
}

// CountPages from page 1 on the default 20 x 20 grid.
void WalkToLastPage(benchmark::State& state, bool hang) {
  const std::vector<std::uint8_t> cells = Corpus2MbCells();
  if (cells.empty()) {
    state.SkipWithError(rxm::bench::kNoCorpus);
    return;
  }
  rxm::test::TestShell shell;
  auto ed = CorpusEditor(shell, cells);
  ed->options.hangingPunctuation = hang;
  std::int32_t pages = 0;
  for (auto _ : state) {
    ed->page.currentPage = 1;
    ed->page.pageStart = 0;
    pages = rxm::CountPages(*ed);
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = pages;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}

void BM_WalkToLastPageOff(benchmark::State& state) { WalkToLastPage(state, false); }
void BM_WalkToLastPageOn(benchmark::State& state) { WalkToLastPage(state, true); }
BENCHMARK(BM_WalkToLastPageOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkToLastPageOn)->Unit(benchmark::kMicrosecond);

// The floor: every newline cell of the same text found with memchr, as the walk's line search finds them.
void BM_NewlineScan(benchmark::State& state) {
  const std::vector<std::uint8_t> cells = Corpus2MbCells();
  if (cells.empty()) {
    state.SkipWithError(rxm::bench::kNoCorpus);
    return;
  }
  for (auto _ : state) {
    std::int64_t newlines = 0;
    const std::uint8_t* at = cells.data();
    const std::uint8_t* end = cells.data() + cells.size();
    while (const void* cr = std::memchr(at, '\r', static_cast<std::size_t>(end - at))) {
      const auto* b = static_cast<const std::uint8_t*>(cr);
      if ((b - cells.data()) % 2 == 0 && b + 1 < end && b[1] == '\n') ++newlines;
      at = b + 1;
    }
    benchmark::DoNotOptimize(newlines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}
BENCHMARK(BM_NewlineScan)->Unit(benchmark::kMicrosecond);

RXM_FLOOR(BM_WalkToLastPageOn, BM_WalkToLastPageOff);
RXM_FLOOR(BM_WalkToLastPageOn, BM_NewlineScan);
RXM_FLOOR(BM_WalkToLastPageOff, BM_NewlineScan);

}  // namespace
