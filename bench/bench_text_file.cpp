// Cost of the text-file commands on real prose, the corpus of bench/Corpus.h, opened as UTF-8 and saved as UTF-8;
// and opened from each encoding the reader knows, beside iconv decoding the same bytes in the same run.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Corpus.h"
#include "EditorFixture.h"
#include "Ratios.h"
#include "TestShell.h"
#include "core/Cp932.h"
#include "core/WorkBuffers.h"
#include "files/TextEncoding.h"
#include "files/TextFile.h"

namespace {

constexpr std::int32_t kCapacity = 2097152;  // the full-size text buffer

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
  const std::string path = rxm::bench::CorpusFile(kind == rxm::TextKind::Utf8 ? "ref.utf8.txt" : "ref.sjis.txt");
  if (!std::filesystem::exists(path)) {
    state.SkipWithError(rxm::bench::kNoCorpus);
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

// The corpus's UTF-8 text in charset, as iconv writes it (each character it cannot hold left out), with
// mark in front.
std::string Reencoded(const std::string& utf8, const char* charset, const char* mark) {
  const iconv_t cd = iconv_open(charset, "UTF-8");
  std::string out(4 * utf8.size() + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* o = out.data();
  std::size_t left = utf8.size(), room = out.size();
  while (left > 0 && iconv(cd, &in, &left, &o, &room) == static_cast<std::size_t>(-1) && errno == EILSEQ) {
    std::size_t next = static_cast<std::size_t>(in - utf8.data());
    rxm::NextUtf8(utf8, next);
    left -= next - static_cast<std::size_t>(in - utf8.data());
    in = const_cast<char*>(utf8.data()) + next;
  }
  iconv(cd, nullptr, nullptr, &o, &room);
  iconv_close(cd);
  out.resize(out.size() - room);
  return mark + out;
}

struct Encoded {
  const char* charset;  // iconv's name
  const char* mark;     // the byte-order mark in front
};

constexpr Encoded kUtf8{"UTF-8", ""}, kUtf8Mark{"UTF-8", "\xEF\xBB\xBF"}, kUtf16{"UTF-16LE", "\xFF\xFE"},
    kShiftJis{"CP932", ""}, kEucJp{"EUC-JP", ""}, kIso2022Jp{"ISO-2022-JP", ""};

// The corpus in e, written once to a file of its own; empty (with the run skipped) when it is missing.
std::string CorpusIn(benchmark::State& state, const Encoded& e, std::string& bytes) {
  std::ifstream in(rxm::bench::CorpusFile("ref.utf8.txt"), std::ios::binary);
  if (!in) {
    state.SkipWithError(rxm::bench::kNoCorpus);
    return {};
  }
  const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes = Reencoded(utf8, e.charset, e.mark);
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::string("rxm-bench-") + e.charset + (*e.mark ? "-mark" : "")))
          .string();
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The whole open command on the corpus in one encoding.
void BM_OpenCorpusIn(benchmark::State& state, const Encoded& e) {
  std::string bytes;
  const std::string path = CorpusIn(state, e, bytes);
  if (path.empty()) return;
  rxm::test::TestShell shell;
  auto ed = TextEditor(shell);
  for (auto _ : state) {
    shell.dialogAnswers.push_back(path);
    rxm::OpenTextFile(*ed);
    shell.boxes.clear();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["cells"] = static_cast<double>(ed->state.lastPos + 1);
  std::filesystem::remove(path);
}

// The floor: iconv decoding the same bytes (to UTF-16; UTF-16 itself to UTF-8), from memory.
void BM_IconvDecodes(benchmark::State& state, const Encoded& e) {
  std::string bytes;
  const std::string path = CorpusIn(state, e, bytes);
  if (path.empty()) return;
  std::filesystem::remove(path);
  const iconv_t cd = iconv_open(std::string(e.charset) == "UTF-16LE" ? "UTF-8" : "UTF-16LE", e.charset);
  std::string out(4 * bytes.size() + 16, '\0');
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = bytes.data() + std::strlen(e.mark);
    char* o = out.data();
    std::size_t left = bytes.size() - std::strlen(e.mark), room = out.size();
    iconv(cd, &in, &left, &o, &room);
    benchmark::DoNotOptimize(o);
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

#define RXM_ENCODING_PAIR(name, e)                                            \
  BENCHMARK_CAPTURE(BM_OpenCorpusIn, name, e)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(BM_IconvDecodes, name, e)->Unit(benchmark::kMillisecond); \
  [[maybe_unused]] static const bool rxm_pair_##name =                        \
      rxm::bench::AddFloor("BM_OpenCorpusIn/" #name, "BM_IconvDecodes/" #name)
RXM_ENCODING_PAIR(utf8, kUtf8);
RXM_ENCODING_PAIR(utf8_mark, kUtf8Mark);
RXM_ENCODING_PAIR(utf16, kUtf16);
RXM_ENCODING_PAIR(shift_jis, kShiftJis);
RXM_ENCODING_PAIR(euc_jp, kEucJp);
RXM_ENCODING_PAIR(iso_2022_jp, kIso2022Jp);

}  // namespace
