// Cost of the recovery copy of a full 2 MB document: the write on the writer's thread (encode, checksum, write,
// fsync, rename), and the pause a tick of the copy timer makes on the UI thread with and without a change.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "TestShell.h"
#include "app/RecoveryCopies.h"
#include "files/Recovery.h"
#include "files/RecoveryDocument.h"
#include "files/RecoveryWriter.h"
#include "render/PagePainter.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;  // the full-size text buffer

// A start-up editor whose text fills the whole buffer with あ, unsaved.
std::unique_ptr<rxm::Editor> FullEditor(rxm::test::TestShell& shell) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  rxm::PutSettingsMagic(ed->record);
  rxm::ResetSettings(*ed);
  std::string cells;
  cells.reserve(kCapacity);
  while (cells.size() < static_cast<std::size_t>(kCapacity)) cells += "\x82\xA0";
  rxm::test::SetText(*ed, cells);
  rxm::RepaintPage(*ed, true);
  ed->state.documentSaved = false;
  return ed;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The calling thread's processor time in milliseconds: a pause without the time others had the processor.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The q-quantile of the values.
double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_WriteFullCopy(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = FullEditor(shell);
  const rxm::test::ScratchDir dir;
  const rxm::RecoverySnapshot snapshot = rxm::TakeRecoverySnapshot(*ed);
  const rxm::RecoveryOwner owner = rxm::ThisProcess();
  double longest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!rxm::WriteRecoveryCopy(dir.path(), owner, snapshot, 0)) state.SkipWithError("the copy was not written");
    longest = std::max(longest, Ms(std::chrono::steady_clock::now() - start));
  }
  state.counters["longest_ms"] = longest;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kCapacity);
}
BENCHMARK(BM_WriteFullCopy)->Unit(benchmark::kMillisecond)->Iterations(50);

// One tick on the UI thread; changed: a cell differs from the copy, so the tick takes a snapshot and hands it
// over; unchanged: the tick only compares.
void TickPause(benchmark::State& state, bool changed) {
  rxm::test::TestShell shell;
  auto ed = FullEditor(shell);
  const rxm::test::ScratchDir dir;
  ed->env.stateDir = dir.path();
  const auto writer = rxm::StartRecovery(*ed);
  rxm::KeepRecoveryCopy(*ed);
  writer->Flush();
  std::vector<double> pauses, cpu;
  std::uint16_t cell = 0;
  for (auto _ : state) {
    if (changed) ed->text.SetWord(ed->state.lastPos / 2, ++cell | 0x8000);
    writer->Flush();  // ticks that write are seconds apart; the writer takes milliseconds
    shell.ticks += rxm::kRecoveryGapMs;
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    rxm::KeepRecoveryCopy(*ed);
    const auto pause = std::chrono::steady_clock::now() - start;
    cpu.push_back(ThreadCpuMs() - cpuStart);
    state.SetIterationTime(std::chrono::duration<double>(pause).count());
    pauses.push_back(Ms(pause));
  }
  writer->Flush();
  // The wall-clock pause includes the time the scheduler gave other work; the processor time is the tick's own.
  state.counters["p50_ms"] = Quantile(pauses, 0.5);
  state.counters["p99_ms"] = Quantile(pauses, 0.99);
  state.counters["longest_ms"] = Quantile(pauses, 1);
  state.counters["longest_cpu_ms"] = Quantile(cpu, 1);
  rxm::EndRecovery(*ed);
}

void BM_TickWithChange(benchmark::State& state) { TickPause(state, true); }
void BM_TickWithoutChange(benchmark::State& state) { TickPause(state, false); }
BENCHMARK(BM_TickWithChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_TickWithoutChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
