#include "search/CellMatch.h"

#include <algorithm>
#include <cstring>

namespace rxm {
namespace {

// Cells looked at in one pass for the first cell before any is compared one by one; a fixed count the
// compiler turns into a few vector compares, which keeps a long search near memory speed.
constexpr TextPos kChunk = 32;

std::uint16_t WordAt(const std::uint8_t* text, TextPos p) {
  const std::size_t i = 2 * static_cast<std::size_t>(p);
  return static_cast<std::uint16_t>(text[i] | text[i + 1] << 8);
}

// True when one of the kChunk cells from p holds word.
bool ChunkHolds(const std::uint8_t* text, TextPos p, std::uint16_t word) {
  std::uint16_t cells[kChunk];
  std::memcpy(cells, text + 2 * static_cast<std::size_t>(p), sizeof cells);
  int hits = 0;
  for (const std::uint16_t c : cells) hits += c == word;
  return hits != 0;
}

std::uint16_t FirstWord(const CellPattern& pattern) {
  return static_cast<std::uint16_t>(pattern.bytes[0] | pattern.bytes[1] << 8);
}

}  // namespace

bool MatchesAt(const std::uint8_t* text, TextPos p, const CellPattern& pattern) {
  if (WordAt(text, p) != FirstWord(pattern)) return false;
  return std::memcmp(text + 2 * static_cast<std::size_t>(p) + 2, pattern.bytes + 2, pattern.compareBytes - 2) == 0;
}

TextPos FindForward(const std::uint8_t* text, const CellPattern& pattern, TextPos first, TextPos last) {
  const std::uint16_t word = FirstWord(pattern);
  TextPos p = std::max<TextPos>(first, 0);
  while (p <= last) {
    if (last - p + 1 >= kChunk && !ChunkHolds(text, p, word)) {
      p += kChunk;
      continue;
    }
    for (const TextPos end = std::min(last, p + kChunk - 1); p <= end; ++p) {
      if (MatchesAt(text, p, pattern)) return p;
    }
  }
  return kNoPos;
}

TextPos FindBackward(const std::uint8_t* text, const CellPattern& pattern, TextPos from) {
  const std::uint16_t word = FirstWord(pattern);
  TextPos p = from;
  while (p >= 0) {
    if (p + 1 >= kChunk && !ChunkHolds(text, p - kChunk + 1, word)) {
      p -= kChunk;
      continue;
    }
    for (const TextPos end = std::max<TextPos>(0, p - kChunk + 1); p >= end; --p) {
      if (MatchesAt(text, p, pattern)) return p;
    }
  }
  return kNoPos;
}

}  // namespace rxm
