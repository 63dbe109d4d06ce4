/*
 * Checks two glyph caches, one for special full-width characters and one for the 256 half-width
 * byte values, by letting the fill functions draw on a surface that records its calls. The fixture
 * measures 16 by 16 cells before each test, so the expected coordinates are plain numbers. A fill
 * sets a clip for the slot it is about to paint, and the helpers use that clip to pick out one
 * slot's calls and compare them as text. The last test applies the same recording to the drawing
 * that warms the font cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "RecordingSurface.h"
#include "core/Cp932.h"
#include "layout/PageGeometry.h"
#include "render/GlyphCaches.h"

namespace rxm {
namespace {

using test::DrawOp;
using test::RecordingSurface;

class GlyphCachesTest : public testing::Test {
 protected:
  // Slot rectangles are worked out from ed->geometry when asked for, so a test can call
  // MeasureCells again to continue with another cell size.
  void SetUp() override { MeasureCells(*ed, {16, 16}, {16, 16}); }
  // The calls that paint slot of the special cache, after its clip.
  std::vector<std::string> SpecialSlotOps(int slot) {
    RecordingSurface s;
    FillSpecialGlyphCache(*ed, s);
    return SlotOps(s, SpecialSlotRect(ed->geometry, slot));
  }
  std::vector<std::string> HalfWidthSlotOps(int slot) {
    RecordingSurface s;
    FillHalfWidthGlyphCache(*ed, s);
    return SlotOps(s, HalfWidthSlotRect(ed->geometry, slot));
  }
  // A clip equal to r opens the slot and the next different clip closes it, which leaves out the
  // background fill. The left edge is not compared. The result is empty when the slot draws
  // nothing and also when no clip matches r.
  static std::vector<std::string> SlotOps(const RecordingSurface& s, const PixelRect& r) {
    std::vector<std::string> out;
    bool inside = false;
    for (const DrawOp& op : s.ops) {
      if (op.kind == DrawOp::Kind::Clip) {
        inside = op.rect.top == r.top && op.rect.bottom == r.bottom && op.rect.right == r.right;
        continue;
      }
      if (inside) out.push_back(test::Describe(op));
    }
    return out;
  }

  // Must stay above ed: the initialiser of ed uses it, and members are destroyed in reverse order,
  // so the shell outlives the editor.
  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
};

TEST_F(GlyphCachesTest, SpecialTableHoldsSixtyCharactersAndTheNewline) {
  // Every entry decodes to the character the table names, in order.
  const char32_t expected[] =
      U"、。，．￣＿ー―‐～∥｜…‥‘’“”（）〔〕［］｛｝〈〉《》「」『』【】－＝ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵ"
      U"ヶ";
  for (int i = 0; i < kSpecialGlyphCount; ++i) {
    SCOPED_TRACE(i);
    const std::uint16_t code = kSpecialGlyphTable[i];
    EXPECT_EQ(Cp932CharToUnicode(code >> 8, code & 0xFF), expected[i]);
    // The lookup has to lead back to the same index, so a code entered twice in the table would
    // fail here for one of its two places.
    EXPECT_EQ(SpecialGlyphSlot(code >> 8, code & 0xFF), i);
  }
  // The newline entry sits in the table behind the sixty characters, yet the lookup below must not
  // find it.
  EXPECT_EQ(kSpecialGlyphTable[kNewlineMarkSlot], 0x0D0A);
  EXPECT_EQ(SpecialGlyphSlot(0x0D, 0x0A), -1);  // a newline is not a special cell
  EXPECT_EQ(SpecialGlyphSlot(0x82, 0xA0), -1);  // あ
  EXPECT_EQ(SpecialGlyphSlot(0x81, 0x40), -1);  // the full-width space
  // The same two bytes as a lead and trail pair, but with 0x41 first: the order of the bytes
  // decides.
  EXPECT_EQ(SpecialGlyphSlot(0x41, 0x81), -1);  // half-width pair
}

TEST_F(GlyphCachesTest, HalfWidthSlotKinds) {
  // The values sit on both sides of each change of kind: 0x00/0x01, 0x1F/0x20, 0x7F/0x80,
  // 0x9F/0xA0 and 0xDF/0xE0. Bytes that lead a two-byte character, 0x81 to 0x9F and 0xE0 to 0xFC,
  // get a blank slot.
  const struct {
    int byte;
    HalfWidthSlot kind;
  } cases[] = {
      {0x00, HalfWidthSlot::EmptyBox}, {0x01, HalfWidthSlot::Blank},    {0x1F, HalfWidthSlot::Blank},
      {0x20, HalfWidthSlot::Sideways}, {0x41, HalfWidthSlot::Sideways}, {0x7F, HalfWidthSlot::Sideways},
      {0x80, HalfWidthSlot::Blank},    {0x81, HalfWidthSlot::Blank},    {0x9F, HalfWidthSlot::Blank},
      {0xA0, HalfWidthSlot::Sideways}, {0xB1, HalfWidthSlot::Sideways}, {0xDF, HalfWidthSlot::Sideways},
      {0xE0, HalfWidthSlot::Blank},    {0xFC, HalfWidthSlot::Blank},    {0xFD, HalfWidthSlot::Blank},
      {0xFF, HalfWidthSlot::Blank},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(HalfWidthSlotKind(static_cast<std::uint8_t>(c.byte)), c.kind);
  }
}

TEST_F(GlyphCachesTest, SlotsAndCacheSizes) {
  const PageGeometry& g = ed->geometry;
  const PixelRect a = HalfWidthSlotRect(g, 65);
  // Half-width slots are half a cell high: 65 * 16 / 2 = 520.
  EXPECT_EQ(a.top, 520);
  EXPECT_EQ(a.bottom - a.top, 8);
  EXPECT_EQ(a.right, 18);
  const PixelRect special = SpecialCacheRect(g);
  EXPECT_EQ(special.right, 16);
  // 61 slots of 16 pixels: the sixty characters and the newline mark.
  EXPECT_EQ(special.bottom, 976);
  EXPECT_EQ(HalfWidthCacheRect(g).bottom, 2048);
  EXPECT_EQ(SpecialSlotRect(g, 60).top, 960);
  // An odd glyph height: the slot tops follow c * H div 2, each H div 2 high.
  MeasureCells(*ed, {17, 17}, {17, 17});
  // Multiplying before halving gives 3 * 17 / 2 = 25, where 3 * 8 would give 24. The slot ends at
  // 33 and slot 4 starts at 34, so a pixel row may lie between slots. The cache height follows the
  // same rule: 256 * 17 / 2 = 2176.
  EXPECT_EQ(HalfWidthSlotRect(ed->geometry, 3).top, 25);
  EXPECT_EQ(HalfWidthSlotRect(ed->geometry, 3).bottom, 33);
  EXPECT_EQ(HalfWidthCacheRect(ed->geometry).bottom, 2176);
}

// Type 0 draws a slot's own mark at the slot's corner. Types 1 and 2 draw the partner mark, so
// slot 14 gets 8166 instead of 8165. Type 2 moves it down by 8; type 1 also moves it sideways by
// half a cell, and the closing marks down by 4 instead of 8.
TEST_F(GlyphCachesTest, QuotationMarksAreExchangedAndMoved) {
  struct Case {
    std::uint8_t type;
    int slot;
    std::string op;  // the glyph drawn and where its box starts; slot 14 starts at y 224, 15 at 240
  } cases[] = {
      {0, 14, "vtext 8165 @0,224"},  {0, 17, "vtext 8168 @0,272"}, {1, 14, "vtext 8166 @8,232"},
      {1, 15, "vtext 8165 @-8,244"}, {1, 16, "vtext 8168 @8,264"}, {1, 17, "vtext 8167 @-8,276"},
      {2, 14, "vtext 8166 @0,232"},  {2, 15, "vtext 8165 @0,248"}, {2, 16, "vtext 8168 @0,264"},
      {2, 17, "vtext 8167 @0,280"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.slot));
    ed->settings.quotationType = c.type;
    EXPECT_EQ(SpecialSlotOps(c.slot), std::vector<std::string>{c.op});
  }
}

TEST_F(GlyphCachesTest, MinusOhtenKeepsTheMiddleHalfOfTheBar) {
  ed->settings.minusOhten = true;
  // Slot 36 covers y 576 to 592. The fills blank its first quarter, up to 580, and everything from
  // 588 on, which leaves the bar visible from 580 to 588.
  EXPECT_EQ(SpecialSlotOps(36),
            (std::vector<std::string>{"vtext 815c @0,576", "fill 0,576-16,580", "fill 0,588-16,596"}));
  ed->settings.minusOhten = false;
  EXPECT_EQ(SpecialSlotOps(36), std::vector<std::string>{"vtext 817c @0,576"});
  // The bar itself is never blanked.
  ed->settings.minusOhten = true;
  // Slot 7 holds the same character, 815c, that the minus borrows.
  EXPECT_EQ(SpecialSlotOps(7), std::vector<std::string>{"vtext 815c @0,112"});
}

TEST_F(GlyphCachesTest, NewlineMarkIsTheLeftHalfOfTheMarkCharacter) {
  ed->settings.kaigyouMarkGlyph[0] = 0x81;
  ed->settings.kaigyouMarkGlyph[1] = 0xA9;  // ←
  ed->settings.kaigyouMarkColor = 0x00808080;
  RecordingSurface s;
  FillSpecialGlyphCache(*ed, s);
  const std::vector<std::string> ops = SlotOps(s, SpecialSlotRect(ed->geometry, 60));
  EXPECT_EQ(ops, (std::vector<std::string>{"text 81a9 @0,960", "fill 8,960-16,976"}));
  // back() works because the newline mark is the last slot painted, so its text and its fill are
  // the last of their kinds.
  const DrawOp text = s.Of(DrawOp::Kind::Text).back();
  EXPECT_EQ(text.color, 0x00808080u);
  EXPECT_EQ(s.Of(DrawOp::Kind::Fill).back().color, ed->settings.windowColor);
}

TEST_F(GlyphCachesTest, HalfWidthSlots) {
  // The outline closes on its starting point and stays within 16 by 8 pixels; the two extra
  // columns of the 18 pixel wide cache remain free.
  EXPECT_EQ(HalfWidthSlotOps(0), std::vector<std::string>{"line 0,0 15,0 15,7 0,7 0,0 #00c0c0c0"});
  EXPECT_EQ(HalfWidthSlotOps(0x41), std::vector<std::string>{"vtext 41 @2,520"});
  EXPECT_EQ(HalfWidthSlotOps(0xB1), std::vector<std::string>{"vtext b1 @2,1416"});
  EXPECT_TRUE(HalfWidthSlotOps(0x80).empty());
  EXPECT_TRUE(HalfWidthSlotOps(0x0D).empty());
  EXPECT_TRUE(HalfWidthSlotOps(0xFD).empty());
  // The whole cache is background before any slot is drawn.
  RecordingSurface s;
  FillHalfWidthGlyphCache(*ed, s);
  // Exactly one call comes before the background fill, hence index 1.
  EXPECT_EQ(test::Describe(s.ops[1]), "fill 0,0-18,2048");
  EXPECT_EQ(s.ops[1].color, ed->settings.windowColor);
}

TEST_F(GlyphCachesTest, WarmFontCacheDrawsEachFullWidthCodeOnce) {
  // The literal is split because a hex escape takes in every hex digit after it: "\xa0AB" would be
  // read as one escape. The 16 bytes make eight cells.
  test::SetText(*ed, std::string("\xf0\x40"
                                 "\x82\xa0\x82\xa2\x82\xa0"
                                 "AB"
                                 "\xe0\x40"
                                 "\r\n"
                                 "\x82\xa2",
                                 16));
  RecordingSurface s;
  WarmFontCache(*ed, s);
  const std::vector<DrawOp> texts = s.Of(DrawOp::Kind::Text);
  // One drawing for each of the 256 byte values, then the four different full-width codes,
  // although 82a0 and 82a2 both occur twice.
  ASSERT_EQ(texts.size(), 256u + 4u);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(texts[c].text, std::string(1, static_cast<char>(c)));
  // Each full-width code once, whatever its place in the text; "AB" and the newline are single bytes.
  EXPECT_EQ(texts[256].text, "\x82\xa0");
  EXPECT_EQ(texts[257].text, "\x82\xa2");
  EXPECT_EQ(texts[258].text, "\xe0\x40");
  // The codes come out in ascending order: f040 opens the text but is drawn last.
  EXPECT_EQ(texts[259].text, "\xf0\x40");
  for (const DrawOp& t : texts) {
    EXPECT_EQ(t.color, ed->settings.windowColor);  // out of sight
    EXPECT_EQ(t.at.x, 0);
    EXPECT_EQ(t.at.y, 0);
  }
}

}  // namespace
}  // namespace rxm
