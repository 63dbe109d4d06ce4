// The prose every benchmark measures on: the Japanese Debian Reference as bench/make_corpus.sh writes it into
// the folder RXM_CORPUS names (/tmp/rxm-corpus by default), as text and as the cells it imports to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "files/TextCells.h"

namespace rxm::bench {

inline constexpr char kNoCorpus[] = "no corpus: run bench/make_corpus.sh, or set RXM_CORPUS to the folder it wrote";

// The path of one of the corpus's files: "ref.sjis.txt" (code page 932, CR LF) or "ref.utf8.txt".
inline std::string CorpusFile(const char* name) {
  const char* dir = std::getenv("RXM_CORPUS");
  return std::string(dir && *dir ? dir : "/tmp/rxm-corpus") + "/" + name;
}

// A corpus file's bytes, empty when it is missing.
inline std::string ReadCorpus(const char* name = "ref.sjis.txt") {
  std::ifstream in(CorpusFile(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Shift-JIS corpus text, empty when it is missing.
inline std::string CorpusText() { return ReadCorpus("ref.sjis.txt"); }

// The cells text imports to, through the text-file rules.
inline std::string CellsOf(const std::string& text) {
  std::string cells(2 * text.size() + 2, '\0');
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(cells.data()), cells.size());
  cells.resize(TextToCells(bytes, false, out).cellBytes);
  return cells;
}

// The cell bytes text takes when imported.
inline std::size_t CellBytesOf(const std::string& text) { return CellsOf(text).size(); }

// The corpus's cells repeated and cut after a newline cell, as many as fit in cellBytes; empty without it.
inline std::string CorpusCells(std::size_t cellBytes) {
  const std::string once = CellsOf(CorpusText());
  if (once.empty()) return {};
  std::string cells;
  while (cells.size() < cellBytes) cells += once;
  std::size_t end = std::min(cells.size(), cellBytes) & ~std::size_t{1};
  while (end >= 2 && !(cells[end - 2] == '\r' && cells[end - 1] == '\n')) end -= 2;
  cells.resize(end);
  return cells;
}

// The corpus text repeated and cut after a line end, as long as its cells fit in cellBytes.
inline std::string CorpusOfCells(std::size_t cellBytes) {
  const std::string corpus = CorpusText();
  if (corpus.empty()) return {};
  std::string text;
  while (text.size() < cellBytes) text += corpus;
  for (std::size_t cells = CellBytesOf(text); cells > cellBytes && text.size() > 2; cells = CellBytesOf(text)) {
    // A cell holds one or two bytes of text: cutting half the excess never cuts too much.
    const std::size_t excess = std::max<std::size_t>((cells - cellBytes) / 2, 1);
    const std::size_t cut = text.rfind("\r\n", text.size() - std::min(text.size(), excess + 2));
    text.resize(cut == std::string::npos ? 0 : cut + 2);
  }
  return text;
}

}  // namespace rxm::bench
