// The document text: one fixed array of two-byte Shift-JIS cells, and the cell format.
#pragma once

#include <cstddef>
#include <utility>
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

// The bytes of the text array, addressed from 0. The block holding them may keep room before and after
// the array, so that a change near the start moves the few bytes before it instead of all those behind it;
// a block without room (as tests make it) always moves what lies behind.
class TextArray {
 public:
  TextArray() = default;
  TextArray(std::unique_ptr<std::uint8_t[]> block, std::size_t size = 0, std::size_t room = 0);
  TextArray(TextArray&& other) noexcept;
  TextArray& operator=(TextArray&& other) noexcept;
  TextArray& operator=(std::unique_ptr<std::uint8_t[]> block) { return *this = TextArray(std::move(block)); }
  ~TextArray();
  // n zero-filled bytes with a quarter of that as room on each side, or without the room when only n can be
  // had; null when not even those can.
  static TextArray Allocate(std::size_t n);

  std::uint8_t& operator[](std::size_t i) const { return base_[i]; }
  std::uint8_t* get() const { return base_; }
  explicit operator bool() const { return base_ != nullptr; }
  void reset() { *this = TextArray(); }

  // Moves the array's start by `by` bytes within the block, the first `keep` bytes going along, when an array
  // of `span` bytes still fits there. Once the room on that side is used up, the `used` bytes are first put
  // where the room on both sides is even, when that makes room enough. False, nothing moved, when it cannot
  // (a block without room: never).
  bool MoveStart(std::ptrdiff_t by, std::size_t keep, std::size_t used, std::size_t span);

 private:
  // Under AddressSanitizer the room is out of bounds, as the memory around a block without room is.
  void Guard(bool on) const;

  std::unique_ptr<std::uint8_t[]> block_;
  std::uint8_t* base_ = nullptr;
  std::size_t size_ = 0;  // when there is room: the whole block's bytes
  std::size_t span_ = 0;  // when there is room: the array's bytes
};

// The text array; allocated once, zero-filled, never grown.
struct TextBuffer {
  TextArray bytes;           // capacity bytes, cells at 2p and 2p+1
  std::int32_t capacity = 0;  // TextCapacity: bytes really allocated

  std::uint16_t Word(TextPos p) const {
    return static_cast<std::uint16_t>(bytes[2 * static_cast<std::size_t>(p)] |
                                      bytes[2 * static_cast<std::size_t>(p) + 1] << 8);
  }
  void SetWord(TextPos p, std::uint16_t w) {
    bytes[2 * static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(w & 0xFF);
    bytes[2 * static_cast<std::size_t>(p) + 1] = static_cast<std::uint8_t>(w >> 8);
  }
  bool IsNewline(TextPos p) const { return Word(p) == kNewlineWord; }

  // Of the used bytes, those at [at, at + removed) become the `added` bytes of data: the bytes on the
  // shorter side of them move. The result must fit the capacity.
  void Splice(std::size_t used, std::size_t at, std::size_t removed, const std::uint8_t* data, std::size_t added);
};

}  // namespace rxm
