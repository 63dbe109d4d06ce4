// Cost of edits on a full text: the insertion recipe at the start and in the middle against a bare memmove of
// the bytes a flat array moves there (all those behind; in the middle, the half the text array moves), with
// and without its undo recording, and the undo and redo of a 2 MB deletion.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <optional>

#include "EditorFixture.h"
#include "Ratios.h"
#include "TestShell.h"
#include "app/Commands.h"
#include "editor/History.h"
#include "editor/TextPrimitives.h"
#include "editor/Undo.h"
#include "render/PagePainter.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;   // the full-size text buffer
constexpr rxm::TextPos kShortText = 1048574;  // LastPos one cell short of full

// The text array as the program allocates it, with its room on both sides.
std::unique_ptr<rxm::Editor> MakeNearlyFullEditor(rxm::test::TestShell& shell) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  ed->text.bytes = rxm::TextArray::Allocate(static_cast<std::size_t>(kCapacity));
  for (std::int32_t i = 0; i < kCapacity; ++i) ed->text.bytes[i] = static_cast<std::uint8_t>(i % 251);
  ed->state.lastPos = kShortText;
  return ed;
}

// One cell inserted at at, which fills the buffer, round after round, each a step of its own when asStep;
// LastPos is put back so the next round fits again.
void InsertCellRounds(benchmark::State& state, rxm::Editor& ed, bool asStep, rxm::TextPos at = 0) {
  const std::uint8_t cell[2] = {0x82, 0xA0};
  for (auto _ : state) {
    std::optional<rxm::StepScope> step;
    if (asStep) step.emplace(ed);
    const bool ok = rxm::InsertCells(ed, at, cell);
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
    ed.state.lastPos = kShortText;
  }
  state.SetBytesProcessed(state.iterations() * 2 * (kShortText + 1));
}

void BM_InsertCellAtStart(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = MakeNearlyFullEditor(shell);
  InsertCellRounds(state, *ed, false);
}
BENCHMARK(BM_InsertCellAtStart)->Unit(benchmark::kMicrosecond);

// The same insertion with nothing recorded, as while an undo runs: what the recording costs.
void BM_InsertCellAtStartUnrecorded(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = MakeNearlyFullEditor(shell);
  ed->history.applying = true;
  InsertCellRounds(state, *ed, false);
}
BENCHMARK(BM_InsertCellAtStartUnrecorded)->Unit(benchmark::kMicrosecond);

// The same insertion as one key makes it, a step of its own, with the history full to its 10,000 steps.
void BM_InsertCellAtStartAsAStep(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = MakeNearlyFullEditor(shell);
  InsertCellRounds(state, *ed, true);
}
BENCHMARK(BM_InsertCellAtStartAsAStep)->Unit(benchmark::kMicrosecond);

// In the middle of the text, where the cells on either side are as many: the most the text array moves.
void BM_InsertCellInTheMiddle(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = MakeNearlyFullEditor(shell);
  InsertCellRounds(state, *ed, false, kShortText / 2);
}
BENCHMARK(BM_InsertCellInTheMiddle)->Unit(benchmark::kMicrosecond);

// A full text with a 2 MB block (all cells but the first and the last) deleted by F4, laid out on page 1.
std::unique_ptr<rxm::Editor> MakeBlockDeleted(rxm::test::TestShell& shell) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  for (std::int32_t i = 0; i < kCapacity; i += 2) {
    ed->text.bytes[i] = 0x82;
    ed->text.bytes[i + 1] = static_cast<std::uint8_t>(0xA0 + (i / 2) % 80);
  }
  ed->state.lastPos = kCapacity / 2 - 1;
  rxm::RepaintPage(*ed, true);
  ed->state.marks = {1, kCapacity / 2 - 2};
  rxm::RunCommand(*ed, rxm::Command::DeleteBlock);
  return ed;
}

// Undo of the deletion: 2 MB of cells back into the text, the marks, bookmarks and caret put back.
void BM_UndoBlockDeletion(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = MakeBlockDeleted(shell);
  for (auto _ : state) {
    rxm::Undo(*ed);
    benchmark::ClobberMemory();
    state.PauseTiming();
    rxm::Redo(*ed);
    state.ResumeTiming();
  }
  if (ed->state.lastPos != 1) state.SkipWithError("the deletion was not redone");
}
BENCHMARK(BM_UndoBlockDeletion)->Unit(benchmark::kMicrosecond);

// Redo of the deletion.
void BM_RedoBlockDeletion(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = MakeBlockDeleted(shell);
  for (auto _ : state) {
    state.PauseTiming();
    rxm::Undo(*ed);
    state.ResumeTiming();
    rxm::Redo(*ed);
    benchmark::ClobberMemory();
  }
  if (ed->state.lastPos != 1) state.SkipWithError("the deletion was not redone");
}
BENCHMARK(BM_RedoBlockDeletion)->Unit(benchmark::kMicrosecond);

// Every cell of the text moved up by one cell with a plain memmove, as a flat array inserts at the start.
void MemmoveRounds(benchmark::State& state, std::size_t count) {
  auto buffer = std::make_unique<std::uint8_t[]>(kCapacity);
  for (std::int32_t i = 0; i < kCapacity; ++i) buffer[i] = static_cast<std::uint8_t>(i % 251);
  for (auto _ : state) {
    std::memmove(buffer.get() + 2, buffer.get(), count);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
void BM_MemmoveSameBytes(benchmark::State& state) { MemmoveRounds(state, 2 * static_cast<std::size_t>(kShortText + 1)); }
BENCHMARK(BM_MemmoveSameBytes)->Unit(benchmark::kMicrosecond);

// Half of them: the bytes before the middle.
void BM_MemmoveHalf(benchmark::State& state) { MemmoveRounds(state, static_cast<std::size_t>(kShortText)); }
BENCHMARK(BM_MemmoveHalf)->Unit(benchmark::kMicrosecond);

RXM_FLOOR(BM_InsertCellAtStart, BM_MemmoveSameBytes);
RXM_FLOOR(BM_InsertCellAtStartUnrecorded, BM_MemmoveSameBytes);
RXM_FLOOR(BM_InsertCellAtStartAsAStep, BM_MemmoveSameBytes);
RXM_FLOOR(BM_InsertCellInTheMiddle, BM_MemmoveHalf);
RXM_FLOOR(BM_UndoBlockDeletion, BM_MemmoveSameBytes);
RXM_FLOOR(BM_RedoBlockDeletion, BM_MemmoveSameBytes);

}  // namespace
