/*
 * Checks how ClassifyCell sorts a two-byte cell into a kind and which bytes it hands on for
 * drawing. One table pairs the input bytes and the sideways setting with the expected kind, slot
 * and drawing bytes, and a single loop compares all four results.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "render/CellClass.h"

namespace rxm {
namespace {

// Only 0x0D followed by 0x0A is a newline, and only special characters get a slot other than -1.
// In an upright half-width cell, bytes that cannot stand as half-width characters are replaced by
// 0x20, so 0x01 'A' is drawn as 0x20 'A'. On its side the cell keeps its bytes, so 0x01 0xFF
// passes unchanged. Two spaces count as upright even with the sideways setting.
TEST(CellClass, EachCellHasOneKindAndTheBytesToDraw) {
  constexpr bool kUpright = false, kSideways = true;
  struct Case {
    const char* name;
    std::uint8_t first, second;
    bool sideways;
    CellKind kind;
    int slot;
    std::uint8_t drawFirst, drawSecond;
  } cases[] = {
      {"newline", 0x0D, 0x0A, kSideways, CellKind::Newline, -1, 0x0D, 0x0A},
      {"newline, upright setting", 0x0D, 0x0A, kUpright, CellKind::Newline, -1, 0x0D, 0x0A},
      {"LF CR is not a newline", 0x0A, 0x0D, kUpright, CellKind::HalfUpright, -1, 0x20, 0x20},
      {"comma: special slot 0", 0x81, 0x41, kSideways, CellKind::Special, 0, 0x81, 0x41},
      {"corner bracket: its slot either way", 0x81, 0x75, kUpright, CellKind::Special, 30, 0x81, 0x75},
      {"hiragana", 0x82, 0xA0, kSideways, CellKind::FullWidth, -1, 0x82, 0xA0},
      {"kanji from the upper lead bytes", 0xE0, 0x40, kSideways, CellKind::FullWidth, -1, 0xE0, 0x40},
      {"user-defined code", 0xF0, 0x40, kUpright, CellKind::FullWidth, -1, 0xF0, 0x40},
      {"A B upright", 'A', 'B', kUpright, CellKind::HalfUpright, -1, 'A', 'B'},
      {"A B on their side", 'A', 'B', kSideways, CellKind::HalfSideways, -1, 'A', 'B'},
      {"A and the fill byte upright", 'A', 0x00, kUpright, CellKind::HalfUpright, -1, 'A', 0x20},
      {"A and the fill byte on their side: the empty box slot", 'A', 0x00, kSideways, CellKind::HalfSideways, -1, 'A',
       0x00},
      {"control byte first", 0x01, 'A', kUpright, CellKind::HalfUpright, -1, 0x20, 'A'},
      {"0x80 first, would-be lead byte second", 0x80, 0x9F, kUpright, CellKind::HalfUpright, -1, 0x20, 0x20},
      {"0xFD first, 0xE0 second", 0xFD, 0xE0, kUpright, CellKind::HalfUpright, -1, 0x20, 0x20},
      {"0xFC is a lead byte", 0xFC, 0x40, kUpright, CellKind::FullWidth, -1, 0xFC, 0x40},
      {"katakana stays", 0xB1, 0xDF, kUpright, CellKind::HalfUpright, -1, 0xB1, 0xDF},
      {"0xA0 second stays", 'A', 0xA0, kUpright, CellKind::HalfUpright, -1, 'A', 0xA0},
      {"two spaces stay text on their side", 0x20, 0x20, kSideways, CellKind::HalfUpright, -1, 0x20, 0x20},
      {"space and A on their side", 0x20, 'A', kSideways, CellKind::HalfSideways, -1, 0x20, 'A'},
      {"control bytes keep their slots on their side", 0x01, 0xFF, kSideways, CellKind::HalfSideways, -1, 0x01, 0xFF},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the expectations below.
    SCOPED_TRACE(c.name);
    const CellClass got = ClassifyCell(c.first, c.second, c.sideways);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.slot, c.slot);
    EXPECT_EQ(got.first, c.drawFirst);
    EXPECT_EQ(got.second, c.drawSecond);
  }
}

}  // namespace
}  // namespace rxm
