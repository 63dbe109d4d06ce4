/*
 * Decodes the bytes in one pass, consuming two where a lead byte has a successor and one
 * otherwise; for example, 0x41 0x82 0xA0 gives a half-width A and a full-width あ.
 */
#include "platform/DrawnChars.h"

#include <cstdint>

#include "core/Cp932.h"
#include "core/TextBuffer.h"

namespace rxm {

std::vector<DrawnChar> DrawnChars(std::string_view cp932) {
  std::vector<DrawnChar> out;
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(cp932[i]);
    if (IsLeadByte(b) && i + 1 < cp932.size()) {
      out.push_back({PrintableChar(Cp932CharToUnicode(b, static_cast<std::uint8_t>(cp932[i + 1]))), false});
      ++i;
    } else {
      out.push_back({PrintableChar(Cp932ByteToUnicode(b)), true});
    }
  }
  return out;
}

}  // namespace rxm
