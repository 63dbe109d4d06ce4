#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "RecordingSurface.h"
#include "layout/PageGeometry.h"
#include "layout/PageMap.h"
#include "render/PageFrame.h"
#include "render/PageMarks.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

using test::DrawOp;
using test::RecordingSurface;
using test::Repeat;

constexpr char kA[] = "\x82\xa0";  // あ

// A 20 x 20 page: RuleX[e] = 4 + 24 e, RuleY[k] = 1 + 18 k, RuleY[21] = RuleY[20] + 17.
class PageMarksTest : public testing::Test {
 protected:
  void SetUp() override {
    MeasureCells(*ed, {16, 16}, {16, 16});
    BuildCharTables(*ed);
    BuildRuleTables(*ed);
  }
  // Describes an expected line in the form Summary uses for a recorded one, so the two can be
  // compared as strings.
  std::string Line(int x0, int y0, int x1, int y1, ColorValue color) {
    test::DrawOp op{.kind = DrawOp::Kind::Line, .points = {{x0, y0}, {x1, y1}}, .color = color};
    return test::Describe(op);
  }

  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
  const PageGeometry& g = ed->geometry;
  const ColorValue block = PaletteColor(13);
  const ColorValue shiori = PaletteColor(17);
};

TEST_F(PageMarksTest, RuledBoxesRunFromTheRight) {
  const PixelRect first = RuledBox(*ed, 0, 0);
  EXPECT_EQ(first.left, 460);
  EXPECT_EQ(first.right, 484);
  EXPECT_EQ(first.top, 1);
  EXPECT_EQ(first.bottom, 19);
  // Cell 20 is the row below the last cell, where a newline after a full line goes; it is 17 high
  // instead of 18.
  const PixelRect below = RuledBox(*ed, 19, 20);
  EXPECT_EQ(below.left, 4);
  EXPECT_EQ(below.top, 361);
  EXPECT_EQ(below.bottom, 361 + 17);
  EXPECT_EQ(RuledBox(*ed, 20, 0).right, 0);  // off the page
  EXPECT_EQ(RuledBox(*ed, 0, 21).right, 0);
}

// A frame of 2 lines of 3 cells laid nowhere near the screen's.
struct SmallFrame {
  // charX starts with the rightmost line. charY has one entry more than the 3 cells, for the row
  // below the last one, and ruleY has two more, to close that row at 75.
  std::vector<std::int16_t> charX{32, 12}, charY{7, 27, 47, 67};
  std::vector<std::int16_t> ruleX{10, 30, 50}, ruleY{5, 25, 45, 65, 75};
  PageFrame Frame() const { return {charX, charY, ruleX, ruleY, 16, 16, 8, 2, 3}; }
};

TEST_F(PageMarksTest, AFrameSaysWhereBoxesAndRulesGo) {
  const SmallFrame small;
  const PageFrame f = small.Frame();
  struct Case {
    int j, k;
    std::string box;
  } cases[] = {
      {0, 0, "30,5-50,25"},  {1, 0, "10,5-30,25"},
      {0, 2, "30,45-50,65"}, {1, 3, "10,65-30,75"},  // below the last cell, down to the lowest rule
      {2, 0, "0,0-0,0"},     {0, 4, "0,0-0,0"},
      {-1, 0, "0,0-0,0"},    {0, -1, "0,0-0,0"},
  };
  for (const Case& c : cases) {
    const PixelRect r = f.RuledBox(c.j, c.k);
    EXPECT_EQ(std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                  std::to_string(r.bottom),
              c.box)
        << c.j << ":" << c.k;
  }
  // Four cells a line would need five entries in charY and six in ruleY, but the tables have four
  // and five. A frame whose tables do not fit its grid gives an empty box.
  PageFrame wrong = f;
  wrong.cells = 4;  // tables built for another grid
  EXPECT_FALSE(wrong.HasRuleTables());
  EXPECT_FALSE(wrong.HasCharTables());
  EXPECT_EQ(wrong.RuledBox(0, 0).right, 0);

  RecordingSurface s;
  const PixelRect all{0, 0, 100, 100};
  FillRuledArea(f, s, 0xABCDEF, 0x123456, all);
  DrawRuledRows(f, s, 0x123456, all);
  ASSERT_FALSE(s.ops.empty());
  EXPECT_EQ(test::Describe(s.ops[0]), "fill 0,0-100,100");
  EXPECT_EQ(s.ops[0].color, 0xABCDEFu);
  s.ops.erase(s.ops.begin());
  // The vertical rules come first, then the horizontal ones. They stop at 65, since the row below
  // the last cell is not part of the lattice.
  EXPECT_EQ(s.Summary(), (std::vector<std::string>{
                             Line(10, 5, 10, 65, 0x123456),
                             Line(30, 5, 30, 65, 0x123456),
                             Line(50, 5, 50, 65, 0x123456),
                             Line(10, 5, 50, 5, 0x123456),
                             Line(10, 25, 50, 25, 0x123456),
                             Line(10, 45, 50, 45, 0x123456),
                             Line(10, 65, 50, 65, 0x123456),
                         }));
}

TEST_F(PageMarksTest, MarksAndInversionsFollowTheFrame) {
  const SmallFrame small;
  const PageFrame f = small.Frame();
  // The block begins at position 2, on the page from 0 to 5, but ends at 9, after it. The last
  // call therefore marks the end on the first box of the last line, whose lower half runs from 15
  // to 25.
  ed->state.marks = {2, 9};
  ed->searchMatch = {SearchMode::Search, 2, 1};
  RecordingSurface s;
  DrawCellMarks(*ed, f, s, 2, 1, 1);  // L 10, R 30, T 25, B 45
  InvertSearchCell(*ed, f, s, 2, 1, 1);
  DrawOffPageBlockMarks(*ed, f, s, 0, 5);
  EXPECT_EQ(s.Summary(), (std::vector<std::string>{
                             Line(10, 25, 30, 25, block), Line(30, 25, 30, 45, block), Line(29, 25, 29, 45, block),
                             "invert 10,25-30,45",
                             Line(10, 15, 10, 25, block),  // the end lies after the page: left edge, lower half
                         }));
}

TEST_F(PageMarksTest, GridIsAPlainLatticeInTheRuleColour) {
  RecordingSurface s;
  PaintPage(*ed, s, {0, 0, 32767, 32767});
  std::vector<DrawOp> lines = s.Of(DrawOp::Kind::Line);
  const ColorValue kei = PaletteColor(ed->settings.keiColor);
  // Leaves 21 vertical rules at indices 0 to 20, then 21 horizontal ones.
  std::erase_if(lines, [&](const DrawOp& l) { return l.color != kei; });
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(test::Describe(lines[0]), Line(4, 1, 4, 361, kei));
  EXPECT_EQ(test::Describe(lines[20]), Line(484, 1, 484, 361, kei));
  EXPECT_EQ(test::Describe(lines[21]), Line(4, 1, 484, 1, kei));
  EXPECT_EQ(test::Describe(lines[41]), Line(4, 361, 484, 361, kei));
}

TEST_F(PageMarksTest, MarksOfOneCellInTheirOrderAndColours) {
  // A block of one cell gets both its begin and its end mark. The bookmark in slot 0 is at
  // position 3 and adds nothing to the box of position 5, whose top is 1 + 18 * 5 = 91.
  ed->state.marks = {5, 5};
  ed->bookmarks.slots[0] = 3;
  ed->bookmarks.slots[1] = 5;
  ed->bookmarks.lastBookmark = 1;
  RecordingSurface s;
  DrawCellMarks(*ed, s, 5, 0, 5);  // L 460, R 484, T 91, B 109
  EXPECT_EQ(s.Summary(), (std::vector<std::string>{
                             Line(460, 91, 484, 91, block),    // ┓ top
                             Line(484, 91, 484, 109, block),   // ┓ right
                             Line(483, 91, 483, 109, block),   // ┓ right, inside
                             Line(460, 91, 460, 109, block),   // ┗ left
                             Line(461, 91, 461, 109, block),   // ┗ left, inside
                             Line(460, 109, 484, 109, block),  // ┗ bottom
                             Line(460, 91, 484, 91, shiori),   // ━ over the ┓'s top
                         }));
  ed->settings.shioriDisplay = false;
  RecordingSurface hidden;
  DrawCellMarks(*ed, hidden, 5, 0, 5);
  EXPECT_EQ(hidden.Summary().size(), 6u);
  RecordingSurface other;
  DrawCellMarks(*ed, other, 4, 0, 4);
  EXPECT_TRUE(other.ops.empty());
}

TEST_F(PageMarksTest, BlockEndBelowAFullLineReachesTheLowestRule) {
  test::SetText(*ed, Repeat(kA, 20) + "\r\n");
  ed->state.marks = {-1, 20};
  RecordingSurface s;
  PaintPage(*ed, s, {0, 0, 488, 400});
  const std::string bottom = Line(460, 361, 460, 378, block);
  const std::vector<std::string> all = s.Summary();
  EXPECT_NE(std::find(all.begin(), all.end(), bottom), all.end());
}

TEST_F(PageMarksTest, OffPageBlockMarks) {
  const std::string earlier = Line(484, 1, 484, 10, block);  // right edge, upper half of the first box
  const std::string later = Line(4, 10, 4, 19, block);       // left edge, lower half
  // The page holds positions 400 to 799, so an end at 800 already lies after it. -1 stands for a
  // mark that is not set and draws nothing, even when the other one is set. The halves meet at (1
  // + 19) / 2 = 10.
  struct Case {
    const char* name;
    TextPos begin, end;
    std::vector<std::string> ops;
  } cases[] = {
      {"no block", -1, -1, {}},
      {"both on this page", 400, 500, {}},
      {"begin before, end after (viewed between)", 100, 900, {earlier, later}},
      {"begin on this page, end after", 450, 900, {later}},
      {"begin before, end here", 100, 450, {earlier}},
      {"only a begin, before", 100, -1, {earlier}},
      {"only an end, after", -1, 800, {later}},
      {"end exactly at the page end", 450, 800, {later}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ed->state.marks = {c.begin, c.end};
    RecordingSurface s;
    DrawOffPageBlockMarks(*ed, s, 400, 800);
    EXPECT_EQ(s.Summary(), c.ops);
  }
}

TEST_F(PageMarksTest, SearchMatchWrappingIntoTheNextLineInvertsThreeBoxes) {
  test::SetText(*ed, Repeat(kA, 45));
  ed->searchMatch = {SearchMode::Search, 19, 3};
  RecordingSurface s;
  PaintPage(*ed, s, {0, 0, 488, 400});
  std::vector<std::string> inverted;
  for (const DrawOp& op : s.Of(DrawOp::Kind::Invert)) inverted.push_back(test::Describe(op));
  EXPECT_EQ(inverted,
            (std::vector<std::string>{"invert 460,343-484,361", "invert 436,1-460,19", "invert 436,19-460,37"}));
  // Position and length stay set, so the mode alone has to switch the inversion off.
  ed->searchMatch.mode = SearchMode::None;
  RecordingSurface none;
  PaintPage(*ed, none, {0, 0, 488, 400});
  EXPECT_TRUE(none.Of(DrawOp::Kind::Invert).empty());
}

TEST_F(PageMarksTest, RulesOffKeepsTheMarks) {
  test::SetText(*ed, Repeat(kA, 3));
  ed->settings.keiDisplay = false;
  ed->state.marks = {1, 2};
  RecordingSurface s;
  PaintPage(*ed, s, {0, 0, 488, 400});
  // Three lines for the begin mark and three for the end mark; the 42 rules are gone.
  EXPECT_EQ(s.Of(DrawOp::Kind::Line).size(), 6u);
}

TEST_F(PageMarksTest, SpotInputInvertsTheCaretBox) {
  ed->input.spotInputActive = true;
  ed->state.caretLine = 1;
  ed->state.caretCell = 2;
  RecordingSurface s;
  PaintPage(*ed, s, {0, 0, 488, 400});
  const std::vector<DrawOp> inv = s.Of(DrawOp::Kind::Invert);
  ASSERT_EQ(inv.size(), 1u);
  EXPECT_EQ(test::Describe(inv[0]), "invert 436,37-460,55");
}

}  // namespace
}  // namespace rxm
