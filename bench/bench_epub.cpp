// Cost of the book export on real prose, the corpus of bench/Corpus.h: the text as the editor gives it, its notation
// read and the EPUB built in memory, against the floor, the same text's lines escaped into paragraphs of
// content files of the same size and put in the same container with no notation handling.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Corpus.h"
#include "Ratios.h"
#include "core/Cp932.h"
#include "core/XmlText.h"
#include "epub/EpubBook.h"
#include "epub/Markup.h"
#include "epub/Notation.h"
#include "epub/Zip.h"

namespace {

// The Shift-JIS corpus as UTF-8 with LF line ends, as the export reads a text; empty when it is missing.
const std::string& CorpusText() {
  static const std::string text = [] {
    std::string utf8 = rxm::Cp932ToUtf8(rxm::bench::CorpusText());
    std::erase(utf8, '\r');
    return utf8;
  }();
  return text;
}

bool HaveCorpus(benchmark::State& state) {
  if (!CorpusText().empty()) return true;
  state.SkipWithError(rxm::bench::kNoCorpus);
  return false;
}

std::size_t Zipped(const std::vector<rxm::BookFile>& files) {
  rxm::ZipArchive zip(0);
  for (const rxm::BookFile& f : files) zip.Add(f.name, f.bytes, f.compress);
  std::string bytes;
  zip.Finish(bytes);
  return bytes.size();
}

void BM_EpubOfCorpus(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  const rxm::BookInfo info{"ref", "", "urn:uuid:0", "2027-01-01T00:00:00Z"};
  std::size_t size = 0;
  for (auto _ : state) {
    const rxm::NotatedText notated = rxm::ParseNotation(CorpusText());
    size = Zipped(rxm::MakeBook(notated, info));
    benchmark::DoNotOptimize(size);
  }
  state.counters["book_bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * CorpusText().size()));
}
BENCHMARK(BM_EpubOfCorpus)->Unit(benchmark::kMillisecond);

// The floor: every line escaped into a paragraph, files closed at the same size, the same container.
void BM_PlainXhtmlFloor(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  const std::string& text = CorpusText();
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<rxm::BookFile> files{{"mimetype", "application/epub+zip", false}};
    std::string body;
    const auto close = [&] {
      files.push_back({"EPUB/p" + std::to_string(files.size()) + ".xhtml",
                       "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>\n" + body + "</body></html>\n", true});
      body.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t end = std::min(text.find('\n', i), text.size());
      body += "<p>";
      rxm::AppendEscaped(body, std::string_view(text).substr(i, end - i));
      body += "</p>\n";
      if (body.size() >= rxm::kContentFileSize) close();
      i = end + 1;
    }
    close();
    size = Zipped(files);
    benchmark::DoNotOptimize(size);
  }
  state.counters["book_bytes"] = static_cast<double>(size);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainXhtmlFloor)->Unit(benchmark::kMillisecond);

// The parts: the notation alone, and the container alone (deflate of the book's files).
void BM_NotationOfCorpus(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(rxm::ParseNotation(CorpusText()).blocks.size());
}
BENCHMARK(BM_NotationOfCorpus)->Unit(benchmark::kMillisecond);

void BM_ContainerOfCorpusBook(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  const auto files = rxm::MakeBook(rxm::ParseNotation(CorpusText()), {"ref", "", "urn:uuid:0", "2027"});
  for (auto _ : state) benchmark::DoNotOptimize(Zipped(files));
}
BENCHMARK(BM_ContainerOfCorpusBook)->Unit(benchmark::kMillisecond);

RXM_FLOOR(BM_EpubOfCorpus, BM_PlainXhtmlFloor);

}  // namespace
