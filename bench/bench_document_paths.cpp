// Cost of the paths a writer meets on a full 2 MB text, each next to its floor in the same run: the page walk
// to the last page against a bare newline scan, a typed character at the start of the text with its strip
// repaint against the memmove of the same bytes, and the open, import and save of 2 MB files against reading
// or writing the same bytes. The core alone, on the test shell: nothing is painted and the glyph caches and
// the font warm-up are left out (bench_ui_document_paths has them). The text is the prose corpus.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Corpus.h"
#include "EditorFixture.h"
#include "Ratios.h"
#include "TestShell.h"
#include "core/WorkBuffers.h"
#include "editor/History.h"
#include "editor/Input.h"
#include "editor/TextPrimitives.h"
#include "files/Document.h"
#include "files/TextFile.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"
#include "settings/SettingsCodec.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;  // the full-size text buffer

// The corpus's cells filling at most bytes, cut after a newline cell; empty (and the run skipped) without it.
std::string Cells(benchmark::State& state, std::size_t bytes) {
  std::string cells = rxm::bench::CorpusCells(bytes);
  if (cells.empty()) state.SkipWithError(rxm::bench::kNoCorpus);
  return cells;
}

// A text of exactly 1,048,576 cells filling the buffer: the corpus, then full-width spaces.
std::string FullText(benchmark::State& state) {
  std::string text = Cells(state, kCapacity);
  if (text.empty()) return text;
  while (text.size() < kCapacity) text += "\x81\x40";
  return text;
}

// An editor as start-up leaves it, with the work buffers the file commands use.
std::unique_ptr<rxm::Editor> FullEditor(rxm::test::TestShell& shell) {
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  rxm::PutSettingsMagic(ed->record);
  ed->settings.bodyFont = rxm::FontSpec{"FixedSys", 0, 14, 0};
  ed->work.bufferS = std::make_unique<std::uint8_t[]>(rxm::kWorkBufferSSize);
  ed->work.bufferO = std::make_unique<std::uint8_t[]>(rxm::kWorkBufferOSize);
  return ed;
}

// A scratch folder for the run's files, removed at the end.
struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rxm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string operator/(const char* name) const { return (dir / name).string(); }
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The walk from page 1 to the page of the last cell, as the paging to the text's end runs it.
void BM_WalkToTheLastPage(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  const std::string text = FullText(state);
  if (text.empty()) return;
  rxm::test::SetText(*ed, text);
  for (auto _ : state) {
    state.PauseTiming();
    rxm::ResetEditorState(*ed);
    ed->state.lastPos = static_cast<rxm::TextPos>(text.size() / 2) - 1;
    rxm::MeasurePage(*ed);
    state.ResumeTiming();
    rxm::SeekPage(*ed, ed->state.lastPos);
    benchmark::DoNotOptimize(ed->page.currentPage);
  }
  state.counters["pages"] = ed->page.currentPage;
  state.counters["cells"] = static_cast<double>(text.size() / 2);
}
BENCHMARK(BM_WalkToTheLastPage)->Unit(benchmark::kMicrosecond);

// The floor of the walk: every newline of the same text found by a bare byte search.
void BM_ScanForNewlines(benchmark::State& state) {
  const std::string text = FullText(state);
  for (auto _ : state) {
    std::size_t found = 0;
    for (const char* p = text.data();
         (p = static_cast<const char*>(std::memchr(p, '\r', text.data() + text.size() - p))); ++p)
      ++found;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ScanForNewlines)->Unit(benchmark::kMicrosecond);

// One full-width character typed at line 0, cell 0 of a full text, with the repaint of its strip; the
// character is taken away again outside the timing.
void BM_TypeAtTheStartOfAFullText(benchmark::State& state) {
  rxm::test::TestShell shell;
  auto ed = rxm::test::MakeEditor(shell, kCapacity);
  const std::string cells = Cells(state, kCapacity - 64);
  if (cells.empty()) return;
  rxm::test::SetText(*ed, cells);
  rxm::RepaintPage(*ed, true);
  for (auto _ : state) {
    rxm::InsertInputText(*ed, "\x82\xA0");
    state.PauseTiming();
    rxm::DeleteCells(*ed, 0, 0);
    rxm::ClearHistory(*ed);
    ed->state.caretLine = 0;
    ed->state.caretCell = 0;
    rxm::RepaintPage(*ed, true);
    shell.invalidated.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TypeAtTheStartOfAFullText)->Unit(benchmark::kMicrosecond);

// The floor of typing: the move of the text's bytes the insertion needs.
void BM_MoveTheTextByOneCell(benchmark::State& state) {
  std::vector<std::uint8_t> buffer(kCapacity);
  const std::size_t bytes = kCapacity - 64;
  for (auto _ : state) {
    std::memmove(buffer.data() + 2, buffer.data(), bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MoveTheTextByOneCell)->Unit(benchmark::kMicrosecond);

// A 2 MB document opened from the file to the laid-out page (the paint apart).
void BM_OpenATwoMegabyteDocument(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch / "full.rxm";
  rxm::test::TestShell shell;
  auto ed = FullEditor(shell);
  const std::string cells = Cells(state, kCapacity);
  if (cells.empty()) return;
  rxm::test::SetText(*ed, cells);
  shell.dialogAnswers.push_back(path);
  if (!rxm::SaveDocument(*ed, ed->document.name)) {
    state.SkipWithError("the document could not be written");
    return;
  }
  for (auto _ : state) {
    shell.dialogAnswers.push_back(path);
    rxm::OpenDocument(*ed);
    benchmark::DoNotOptimize(ed->page.pageEnd);
  }
  if (ed->state.lastPos < kCapacity / 4) state.SkipWithError("the document did not open");
  if (!shell.boxes.empty()) state.SkipWithError("the open said something");
}
BENCHMARK(BM_OpenATwoMegabyteDocument)->Unit(benchmark::kMillisecond);

// A 2 MB Shift-JIS text with CR LF imported through the text-file rules.
void BM_ImportATwoMegabyteShiftJisText(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch / "full.txt";
  const std::string text = rxm::bench::CorpusOfCells(kCapacity - 4096);
  if (text.empty()) return state.SkipWithError(rxm::bench::kNoCorpus);
  WriteFile(path, text);
  rxm::test::TestShell shell;
  auto ed = FullEditor(shell);
  for (auto _ : state) {
    shell.dialogAnswers.push_back(path);
    rxm::OpenTextFile(*ed);
    benchmark::DoNotOptimize(ed->state.lastPos);
  }
  if (ed->state.lastPos < kCapacity / 4) state.SkipWithError("the text did not open");
}
BENCHMARK(BM_ImportATwoMegabyteShiftJisText)->Unit(benchmark::kMillisecond);

// Reading a file's bytes in one read, the floor of opening or importing it.
void ReadFileRounds(benchmark::State& state, const std::string& path, std::size_t size) {
  std::vector<char> into(size);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got = ::read(fd, into.data(), into.size());
    ::close(fd);
    benchmark::DoNotOptimize(got);
  }
}

// The floor of opening a document: reading the same 2 MB from the file.
void BM_ReadTwoMegabytes(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch / "full.bin";
  const std::string text = FullText(state);
  if (text.empty()) return;
  WriteFile(path, text);
  ReadFileRounds(state, path, kCapacity);
}
BENCHMARK(BM_ReadTwoMegabytes)->Unit(benchmark::kMillisecond);

// The floor of importing: reading the same Shift-JIS text file the import reads.
void BM_ReadTheShiftJisText(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch / "full.txt";
  const std::string text = rxm::bench::CorpusOfCells(kCapacity - 4096);
  if (text.empty()) return state.SkipWithError(rxm::bench::kNoCorpus);
  WriteFile(path, text);
  ReadFileRounds(state, path, text.size());
}
BENCHMARK(BM_ReadTheShiftJisText)->Unit(benchmark::kMillisecond);

// A 2 MB document saved: header and cells beside the old file, flushed, renamed over it.
void BM_SaveATwoMegabyteDocument(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch / "full.rxm";
  rxm::test::TestShell shell;
  auto ed = FullEditor(shell);
  const std::string cells = Cells(state, kCapacity);
  if (cells.empty()) return;
  rxm::test::SetText(*ed, cells);
  for (auto _ : state) {
    shell.dialogAnswers.push_back(path);
    if (!rxm::SaveDocument(*ed, ed->document.name)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_SaveATwoMegabyteDocument)->Unit(benchmark::kMillisecond);

// The floor of saving: the same bytes written to a new file, flushed and renamed.
void BM_WriteTwoMegabytesSafely(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch / "full.bin";
  const std::string temp = scratch / "full.tmp";
  const std::string bytes = FullText(state);
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    ::fsync(fd);
    ::close(fd);
    std::rename(temp.c_str(), path.c_str());
    benchmark::DoNotOptimize(put);
  }
}
BENCHMARK(BM_WriteTwoMegabytesSafely)->Unit(benchmark::kMillisecond);

RXM_FLOOR(BM_WalkToTheLastPage, BM_ScanForNewlines);
RXM_FLOOR(BM_TypeAtTheStartOfAFullText, BM_MoveTheTextByOneCell);
RXM_FLOOR(BM_OpenATwoMegabyteDocument, BM_ReadTwoMegabytes);
RXM_FLOOR(BM_ImportATwoMegabyteShiftJisText, BM_ReadTheShiftJisText);
RXM_FLOOR(BM_SaveATwoMegabyteDocument, BM_WriteTwoMegabytesSafely);

}  // namespace
