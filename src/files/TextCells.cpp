#include "files/TextCells.h"

#include <algorithm>

#include "core/TextBuffer.h"

namespace rxm {
namespace {

constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kLF = 0x0A;

}  // namespace

PackedText TextToCells(std::span<const std::uint8_t> text, bool lfLineEnds, std::span<std::uint8_t> out) {
  const std::size_t n = text.size();
  // A byte that may not share a cell with the byte before it.
  const auto ownCell = [&](std::uint8_t b) { return IsLeadByte(b) || b == kCR || (lfLineEnds && b == kLF); };
  std::size_t i = 0, k = 0;
  while (i < n) {
    if (k + 2 > out.size()) return {k, i, true};
    const std::uint8_t b = text[i];
    if (lfLineEnds && b == kLF) {
      out[k] = kCR;
      out[k + 1] = kLF;
      ++i;
    } else if (i + 1 < n && (IsLeadByte(b) ? !(lfLineEnds && text[i + 1] == kLF) : !ownCell(text[i + 1]))) {
      out[k] = b;
      out[k + 1] = text[i + 1];
      i += 2;
    } else {
      out[k] = b;  // the last byte, or one whose follower starts a cell of its own
      out[k + 1] = 0;
      ++i;
    }
    k += 2;
  }
  return {k, i, false};
}

bool HasLfLineEnds(std::span<const std::uint8_t> text) {
  return std::find(text.begin(), text.end(), kCR) == text.end() &&
         std::find(text.begin(), text.end(), kLF) != text.end();
}

}  // namespace rxm
