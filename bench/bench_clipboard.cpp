// Cost of the clipboard commands at full size: a 1 MB paste into the middle of a 1 MB text, a 2 MB copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "EditorFixture.h"
#include "TestShell.h"
#include "core/Cp932.h"
#include "editor/Blocks.h"
#include "editor/TextPrimitives.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;  // the full-size text buffer

// Lines of 39 Japanese characters and a line end, about bytes long in code page 932 (two bytes a
// character). lineEnd is the line end as written.
std::string JapaneseLines(std::size_t bytes, const std::string& lineEnd) {
  const std::string line = "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い";
  std::string out;
  const std::size_t lineBytes = 2 * 39 + 2;
  for (std::size_t n = 0; n + lineBytes <= bytes; n += lineBytes) out += line + lineEnd;
  return out;
}

// The cells of a document whose code page 932 text is bytes long, as a document holds them.
std::string DocumentCells(std::size_t bytes) {
  std::string cells = rxm::Utf8ToCp932(JapaneseLines(bytes, "\r\n")).bytes;
  cells.resize(bytes & ~std::size_t{1}, '\0');
  return cells;
}

// 1 MB of Japanese text with LF line ends, pasted at line 0, cell 0 of the page in the middle of a 1 MB text.
void BM_PasteOneMegabyteIntoTheMiddle(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  const std::string original = DocumentCells(1000000);
  shell.clipboard = JapaneseLines(1000000, "\n");
  for (auto _ : state) {
    state.PauseTiming();
    rxm::ResetEditorState(*ed);
    rxm::test::SetText(*ed, original);
    rxm::SeekPage(*ed, ed->state.lastPos / 2);
    rxm::RepaintPage(*ed, true);
    state.ResumeTiming();
    rxm::PasteText(*ed);
    benchmark::ClobberMemory();
  }
  if (ed->state.lastPos + 1 <= static_cast<rxm::TextPos>(original.size() / 2)) state.SkipWithError("nothing pasted");
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<std::int64_t>(ed->state.lastPos + 1));
}
BENCHMARK(BM_PasteOneMegabyteIntoTheMiddle)->Unit(benchmark::kMillisecond);

// A block of the whole 2 MB buffer copied to the clipboard.
void BM_CopyTwoMegabyteBlock(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  rxm::test::SetText(*ed, DocumentCells(kCapacity));
  rxm::RepaintPage(*ed, true);
  rxm::SelectAll(*ed);
  for (auto _ : state) {
    const bool ok = rxm::CopyBlock(*ed);
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(state.iterations() * kCapacity);
}
BENCHMARK(BM_CopyTwoMegabyteBlock)->Unit(benchmark::kMillisecond);

}  // namespace
