// The document text: one fixed array of two-byte Shift-JIS cells, and the cell format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace rxm {

using TextPos = std::int32_t;  // cell index; byte offset = 2 * TextPos; -1 means none
inline constexpr TextPos kNoPos = -1;

inline constexpr std::uint16_t kNewlineWord = 0x0A0D;     // CR, LF
inline constexpr std::uint16_t kHalfSpacesWord = 0x2020;  // two half-width spaces
inline constexpr std::uint16_t kFullSpaceWord = 0x4081;   // full-width space 0x81 0x40

// True for a Shift-JIS lead byte: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The text array; allocated once, zero-filled, never grown.
struct TextBuffer {
  std::unique_ptr<std::uint8_t[]> bytes;  // capacity bytes, cells at 2p and 2p+1
  std::int32_t capacity = 0;              // TextCapacity: bytes really allocated

  std::uint16_t Word(TextPos p) const {
    return static_cast<std::uint16_t>(bytes[2 * static_cast<std::size_t>(p)] |
                                      bytes[2 * static_cast<std::size_t>(p) + 1] << 8);
  }
  void SetWord(TextPos p, std::uint16_t w) {
    bytes[2 * static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[2 * static_cast<std::size_t>(p) + 1] = static_cast<std::uint8_t>(w >> 8);
  }
  bool IsNewline(TextPos p) const { return Word(p) == kNewlineWord; }
};

}  // namespace rxm
