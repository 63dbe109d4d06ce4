// The cell rule of a text-file import, applied to the bytes as one stream, and the UTF-8 test of the
// encoding detection, written as plainly as possible for the reader's tests and its fuzz target to compare with.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/TextBuffer.h"

namespace rxm::test {

// The cells a Shift-JIS text of in becomes, before any cut at the capacity: a lead byte takes the next byte
// whatever it is, a single byte pairs with a next single byte that is no CR, else with a zero. When in has
// LF line ends and no CR at all, each LF is a newline cell instead and pairs with nothing.
inline std::vector<std::uint8_t> ReferenceCells(std::span<const std::uint8_t> in) {
  bool cr = false, lf = false;
  for (const std::uint8_t b : in) cr |= b == 0x0D, lf |= b == 0x0A;
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < in.size();) {
    const std::uint8_t b = in[i];
    if (lf && !cr) {
      if (b == 0x0A) {
        out.insert(out.end(), {0x0D, 0x0A});
        ++i;
        continue;
      }
      if (i + 1 < in.size() && in[i + 1] == 0x0A) {
        out.insert(out.end(), {b, 0});
        ++i;
        continue;
      }
    }
    const bool hasNext = i + 1 < in.size();
    const std::uint8_t n = hasNext ? in[i + 1] : 0;
    out.push_back(b);
    if (IsLeadByte(b) || (hasNext && !IsLeadByte(n) && n != 0x0D)) {
      out.push_back(n);
      i += hasNext ? 2 : 1;
    } else {
      out.push_back(0);
      i += 1;
    }
  }
  return out;
}

// Whether in is well-formed UTF-8 (no overlong forms, surrogates or code points beyond U+10FFFF), and
// whether it holds a character beyond ASCII: decoded plainly, then the value checked.
struct Utf8Shape {
  bool valid;
  bool multiByte;
};
inline Utf8Shape ReferenceUtf8Shape(std::span<const std::uint8_t> in) {
  bool multi = false;
  for (std::size_t i = 0; i < in.size();) {
    const std::uint8_t b = in[i];
    int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > in.size()) return {false, multi};
    std::uint32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      if ((in[i + k] & 0xC0) != 0x80) return {false, multi};
      c = c << 6 | (in[i + k] & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {false, multi};
    multi |= length > 1;
    i += length;
  }
  return {true, multi};
}

}  // namespace rxm::test
