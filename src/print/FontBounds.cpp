/*
 * Patches a font held in a string in place, its length unchanged, so no table offset moves. The
 * table directory leads to 'head', whose extent is checked before the first write; then both
 * checksums are taken from the patched bytes, the table's before the whole font's.
 */
#include "print/FontBounds.h"

#include <cstddef>
#include <string_view>

namespace rxm {
namespace {

constexpr std::size_t kHeadSize = 54;
constexpr std::size_t kAdjustment = 8;  // checkSumAdjustment, in 'head'
constexpr std::size_t kBox = 36;        // xMin, yMin, xMax, yMax, in 'head'
constexpr std::uint32_t kMagic = 0xB1B0AFBA;

std::uint32_t Card(std::string_view s, std::size_t at, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < n; ++k) v = v << 8 | static_cast<std::uint8_t>(s[at + k]);
  return v;
}

void Put(std::string& s, std::size_t at, std::uint32_t v, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) s[at + k] = static_cast<char>(v >> (8 * (n - 1 - k)));
}

// The sum of bytes as big-endian 32-bit words, the last one padded with zeros.
std::uint32_t CheckSum(std::string_view bytes) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    std::uint32_t word = 0;
    // Five bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304.
    for (std::size_t k = 0; k < 4; ++k)
      word = word << 8 | (at + k < bytes.size() ? static_cast<std::uint8_t>(bytes[at + k]) : 0);
    sum += word;
  }
  return sum;
}

}  // namespace

bool SetHeadBounds(std::string& sfnt, const FontBox& box) {
  if (sfnt.size() < 12) return false;
  const std::size_t tables = Card(sfnt, 4, 2);
  if (sfnt.size() - 12 < 16 * tables) return false;
  for (std::size_t t = 0; t < tables; ++t) {
    const std::size_t record = 12 + 16 * t;
    if (sfnt.compare(record, 4, "head") != 0) continue;
    const std::size_t at = Card(sfnt, record + 8, 4), length = Card(sfnt, record + 12, 4);
    // Testing at first keeps the subtraction from wrapping.
    if (length < kHeadSize || at > sfnt.size() || length > sfnt.size() - at) return false;
    // Both sums below must count this field as zero.
    Put(sfnt, at + kAdjustment, 0, 4);
    const std::int16_t corners[] = {box.xMin, box.yMin, box.xMax, box.yMax};
    // A corner of -10 becomes 0xFFF6, stored as FF F6.
    for (std::size_t i = 0; i < 4; ++i) Put(sfnt, at + kBox + 2 * i, static_cast<std::uint16_t>(corners[i]), 2);
    Put(sfnt, record + 4, CheckSum(std::string_view(sfnt).substr(at, length)), 4);
    // Comes last, since the whole-font sum also covers the directory checksum just written.
    Put(sfnt, at + kAdjustment, kMagic - CheckSum(sfnt), 4);
    return true;
  }
  return false;
}

}  // namespace rxm
