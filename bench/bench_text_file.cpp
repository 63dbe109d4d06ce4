// Cost of the text-file commands on real prose: the Japanese Debian Reference (../shared/bench/corpus.sh
// writes it; RXM_CORPUS names its folder, /tmp/rxm-corpus by default), opened as UTF-8 and saved as UTF-8.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EditorFixture.h"
#include "TestShell.h"
#include "core/WorkBuffers.h"
#include "files/TextEncoding.h"
#include "files/TextFile.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;  // the full-size text buffer

std::string CorpusFile(const char* name) {
  const char* folder = std::getenv("RXM_CORPUS");
  return std::string(folder ? folder : "/tmp/rxm-corpus") + "/" + name;
}

std::unique_ptr<rxm::Editor> TextEditor(rxm::test::TestShell& shell) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  ed->work.bufferS = std::make_unique<std::uint8_t[]>(rxm::kWorkBufferSSize);
  ed->work.bufferO = std::make_unique<std::uint8_t[]>(rxm::kWorkBufferOSize);
  return ed;
}

// Opens a corpus file into ed, by default the UTF-8 one; false (with the run skipped) when it is missing
// or does not open as its kind.
bool OpenCorpus(benchmark::State& state, rxm::test::TestShell& shell, rxm::Editor& ed,
                rxm::TextKind kind = rxm::TextKind::Utf8) {
  const std::string path = CorpusFile(kind == rxm::TextKind::Utf8 ? "ref.utf8.txt" : "ref.sjis.txt");
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no corpus: run ../shared/bench/corpus.sh, or set RXM_CORPUS");
    return false;
  }
  shell.dialogAnswers.push_back(path);
  rxm::OpenTextFile(ed);
  if (ed.document.textForm.kind != kind || ed.state.lastPos < 0) {
    state.SkipWithError("the corpus did not open as its kind");
    return false;
  }
  return true;
}

// The whole command: read, detect, decode into code page 932, pack the cells, lay out and paint page 1.
void BM_OpenUtf8Corpus(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = TextEditor(shell);
  for (auto _ : state) {
    if (!OpenCorpus(state, shell, *ed)) return;
    shell.boxes.clear();
  }
  state.counters["cells"] = static_cast<double>(ed->state.lastPos + 1);
}
BENCHMARK(BM_OpenUtf8Corpus)->Unit(benchmark::kMillisecond);

// The same for the Shift-JIS text with CR LF of the same prose: the byte rule, after the UTF-8 test fails.
void BM_OpenShiftJisCorpus(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = TextEditor(shell);
  for (auto _ : state) {
    if (!OpenCorpus(state, shell, *ed, rxm::TextKind::ShiftJis)) return;
  }
  state.counters["cells"] = static_cast<double>(ed->state.lastPos + 1);
}
BENCHMARK(BM_OpenShiftJisCorpus)->Unit(benchmark::kMillisecond);

// The whole command: the cells as UTF-8, written beside the target, flushed to disk and renamed over it.
void BM_SaveCorpusAsUtf8(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = TextEditor(shell);
  if (!OpenCorpus(state, shell, *ed)) return;
  const std::string out = (std::filesystem::temp_directory_path() / "rxm-bench-utf8.txt").string();
  for (auto _ : state) {
    shell.dialogAnswers.push_back(out);
    shell.textKindAnswers.push_back(rxm::TextKind::Utf8);
    rxm::SaveTextFile(*ed);
  }
  std::filesystem::remove(out);
}
BENCHMARK(BM_SaveCorpusAsUtf8)->Unit(benchmark::kMillisecond);

// The conversion of the save alone, without the disk.
void BM_CellsToUtf8(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = TextEditor(shell);
  if (!OpenCorpus(state, shell, *ed)) return;
  const std::span<const std::uint8_t> cells(ed->text.bytes.get(), 2 * static_cast<std::size_t>(ed->state.lastPos + 1));
  for (auto _ : state) benchmark::DoNotOptimize(rxm::CellsToUtf8(cells));
}
BENCHMARK(BM_CellsToUtf8)->Unit(benchmark::kMillisecond);

}  // namespace
