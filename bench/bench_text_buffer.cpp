// Cost of one edit at the start of a full text: the insertion recipe against a bare memmove of its bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "EditorFixture.h"
#include "TestShell.h"
#include "editor/TextPrimitives.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;   // the full-size text buffer
constexpr rxm::TextPos kShortText = 1048574;  // LastPos one cell short of full

std::unique_ptr<rxm::Editor> MakeNearlyFullEditor(rxm::test::TestShell& shell) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  for (std::int32_t i = 0; i < kCapacity; ++i) ed->text.bytes[i] = static_cast<std::uint8_t>(i % 251);
  ed->state.lastPos = kShortText;
  return ed;
}

// One cell inserted at TextPos 0, which fills the buffer; LastPos is put back so the next round fits again.
void BM_InsertCellAtStart(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = MakeNearlyFullEditor(shell);
  const std::uint8_t cell[2] = {0x82, 0xA0};
  for (auto _ : state) {
    const bool ok = rxm::InsertCells(*ed, 0, cell);
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
    ed->state.lastPos = kShortText;
  }
  state.SetBytesProcessed(state.iterations() * 2 * (kShortText + 1));
}
BENCHMARK(BM_InsertCellAtStart)->Unit(benchmark::kMicrosecond);

// The same bytes moved up by one cell with a plain memmove.
void BM_MemmoveSameBytes(benchmark::State& state) {
  auto buffer = std::make_unique<std::uint8_t[]>(kCapacity);
  for (std::int32_t i = 0; i < kCapacity; ++i) buffer[i] = static_cast<std::uint8_t>(i % 251);
  const std::size_t count = 2 * static_cast<std::size_t>(kShortText + 1);
  for (auto _ : state) {
    std::memmove(buffer.get() + 2, buffer.get(), count);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_MemmoveSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
