// The characters code page 932 text is drawn as.
#pragma once

#include <string_view>
#include <vector>

#include "core/Cp932.h"

namespace rxm {

struct DrawnChar {
  char32_t ch;      // what to draw; a space for control bytes and undecodable codes
  bool singleByte;  // a half-width character
};

// Control bytes and codes without a character have no picture; they keep their place as spaces.
inline char32_t PrintableChar(char32_t ch) { return ch < 0x20 || ch == 0x7F || ch == kReplacementChar ? U' ' : ch; }

// The characters of code page 932 text; a lone lead byte at the end counts as one byte.
std::vector<DrawnChar> DrawnChars(std::string_view cp932);

}  // namespace rxm
