// The benchmarks' real prose as cells: the Shift-JIS corpus repeated to a full-size text.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "files/TextCells.h"

namespace rxm::bench {

// The corpus (RXM_CORPUS names its folder, /tmp/rxm-corpus by default: ref.sjis.txt) repeated to just under
// textBytes of cells; empty when it is missing.
inline std::vector<std::uint8_t> CorpusCells(std::int32_t textBytes) {
  const char* folder = std::getenv("RXM_CORPUS");
  std::ifstream in(std::string(folder ? folder : "/tmp/rxm-corpus") + "/ref.sjis.txt", std::ios::binary);
  const std::vector<std::uint8_t> text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(textBytes) - 4096);
  std::size_t at = 0;
  while (!text.empty() && at < cells.size()) {
    const PackedText p = TextToCells(text, false, std::span(cells).subspan(at));
    if (p.cellBytes == 0) break;
    at += p.cellBytes;
  }
  cells.resize(at & ~std::size_t{1});
  return cells;
}

}  // namespace rxm::bench
