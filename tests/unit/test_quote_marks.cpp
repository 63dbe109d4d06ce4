/*
 * Checks where quotation marks are drawn in vertical text, and with which glyph, for each
 * quotation type. One table gives the expected glyph and its shifts along and across the line as
 * shares of the box side. The first test compares PlaceQuote with it directly; the other two draw
 * through the screen and paper painters into a recording surface and turn the same shifts into
 * each canvas's axes. A changed place therefore needs a change in the table alone, and both
 * painters must follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "RecordingSurface.h"
#include "layout/PageGeometry.h"
#include "print/PaperPainter.h"
#include "print/PrintGeometry.h"
#include "render/GlyphCaches.h"
#include "render/QuoteMarks.h"

namespace rxm {
namespace {

using test::DrawOp;
using test::RecordingSurface;

// How far a box moves, as a share of its side b.
enum class Move { None, Half, Quarter, HalfRoundedUp, BackHalf };
// Integer division makes the two halves differ on odd sides: for b = 17, Half gives 8,
// HalfRoundedUp 9, Quarter 4 and BackHalf -8.
int Apply(Move m, int b) {
  switch (m) {
    case Move::None: return 0;
    case Move::Half: return b / 2;
    case Move::Quarter: return b / 4;
    case Move::HalfRoundedUp: return b - b / 2;
    case Move::BackHalf: return -(b / 2);
  }
  return 0;
}

// The one table of the quotation marks' places; both painters must draw it.
struct QuoteCase {
  std::uint8_t type;
  std::uint16_t code;
  std::uint16_t glyph;
  Move along, across;  // across: toward the line before
};
// Types 1 and 2 swap each opening mark with its closing partner, 0x8165 with 0x8166 and 0x8167
// with 0x8168, while the rows for types 0 and 3 keep code and place.
constexpr QuoteCase kQuoteCases[] = {
    {0, 0x8165, 0x8165, Move::None, Move::None},          {0, 0x8168, 0x8168, Move::None, Move::None},
    {1, 0x8165, 0x8166, Move::Half, Move::Half},          {1, 0x8166, 0x8165, Move::Quarter, Move::BackHalf},
    {1, 0x8167, 0x8168, Move::Half, Move::Half},          {1, 0x8168, 0x8167, Move::Quarter, Move::BackHalf},
    {2, 0x8165, 0x8166, Move::Half, Move::None},          {2, 0x8166, 0x8165, Move::HalfRoundedUp, Move::None},
    {2, 0x8167, 0x8168, Move::Half, Move::None},          {2, 0x8168, 0x8167, Move::HalfRoundedUp, Move::None},
    {3, 0x8165, 0x8165, Move::None, Move::None},          {2, 0x8175, 0x8175, Move::None, Move::None},  // 「 never moves
};

std::string Hex(std::uint16_t code) {
  char out[8];
  std::snprintf(out, sizeof out, "%04x", code);
  return out;
}

std::string Name(const QuoteCase& c) { return "type " + std::to_string(c.type) + " code " + Hex(c.code); }

TEST(QuoteMarks, ThePlacesOnOddAndEvenBoxes) {
  for (const QuoteCase& c : kQuoteCases) {
    // Unequal sides show that each shift uses its own side. Type 1 with code 0x8165 in the 15x17
    // box moves 17 / 2 = 8 along and 15 / 2 = 7 across.
    for (const auto& [across, along] : {std::pair{16, 16}, std::pair{15, 17}, std::pair{51, 51}}) {
      SCOPED_TRACE(Name(c) + " box " + std::to_string(across) + "x" + std::to_string(along));
      const QuotePlace p = PlaceQuote(c.type, c.code, across, along);
      EXPECT_EQ(p.glyph, c.glyph);
      EXPECT_EQ(p.along, Apply(c.along, along));
      EXPECT_EQ(p.across, Apply(c.across, across));
    }
  }
}

TEST(QuoteMarks, TheScreenDrawsTheTable) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 1 << 16);
  MeasureCells(*ed, {14, 18}, {14, 18});
  // Read after MeasureCells, so the expected shifts rest on the measured glyph box.
  const int w = ed->geometry.vertGlyphWidth;
  const int h = ed->geometry.vertGlyphHeight;
  for (const QuoteCase& c : kQuoteCases) {
    SCOPED_TRACE(Name(c));
    ed->settings.quotationType = c.type;
    RecordingSurface s;
    DrawSpecialGlyph(*ed, s, 100, 200, c.code);
    // Exactly one drawing is expected; the assertion also guards the ops[0] reads below.
    ASSERT_EQ(s.ops.size(), 1u);
    EXPECT_EQ(s.ops[0].text, std::string({static_cast<char>(c.glyph >> 8), static_cast<char>(c.glyph & 0xFF)}));
    // The screen's x runs toward the line before, its y down the line.
    EXPECT_EQ(s.ops[0].at.x, 100 + Apply(c.across, w));
    EXPECT_EQ(s.ops[0].at.y, 200 + Apply(c.along, h));
  }
}

TEST(QuoteMarks, ThePaperDrawsTheTable) {
  test::TestShell shell;
  auto ed = test::MakeEditor(shell, 1 << 16);
  const PrintGeometry g = ComputePrintGeometry({2400, 3300, 50, 50, 2280, 3180}, 20, 20);
  // One side serves both directions here, as the paper's shifts along and across are both taken
  // from the font height.
  const int h = g.fontHeight;
  for (const QuoteCase& c : kQuoteCases) {
    SCOPED_TRACE(Name(c));
    test::LoadFirstPage(*ed, std::string({static_cast<char>(c.code >> 8), static_cast<char>(c.code & 0xFF)}));
    ed->settings.quotationType = c.type;
    RecordingSurface s;
    // With ruled lines and page numbers off, the page's one character is the only thing drawn.
    PrintPage(*ed, g, {.ruledLines = false, .pageNumbers = false}, s);
    ASSERT_EQ(s.ops.size(), 1u);
    EXPECT_EQ(s.ops[0].text, std::string({static_cast<char>(c.glyph >> 8), static_cast<char>(c.glyph & 0xFF)}));
    // The paper's canvas has x down the line and y toward the next line.
    EXPECT_EQ(s.ops[0].at.x, g.charX[0] + Apply(c.along, h));
    // Subtracted because across counts toward the line before, against this y. A BackHalf shift is
    // negative and so adds h / 2.
    EXPECT_EQ(s.ops[0].at.y, g.charY[0] - Apply(c.across, h));
  }
}

}  // namespace
}  // namespace rxm
