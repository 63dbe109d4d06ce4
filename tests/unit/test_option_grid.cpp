/*
 * Checks the arithmetic that keeps the page settings within the screen. Four bars work in two
 * pairs, cells with cell spacing against the screen height and lines with line spacing against its
 * width, and moving one bar recomputes its partner's maximum. The font is checked the other way
 * round, with the grid given and the largest glyph size derived from it. ExpectFits states the
 * limit directly, so it also holds for grids reached by many moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/FontCheck.h"
#include "settings/OptionGrid.h"

namespace rxm {
namespace {

// A 1280 x 1024 screen and a 16-pixel font: the default grid's limits are 54 cells (spacing 2), 31 pixels
// of cell spacing (20 cells), 53 lines (spacing 8) and 45 pixels of line spacing (20 lines).
const GridContext kContext{{1280, 1024}, {16, 16}};

OptionGrid DefaultGrid() {
  OptionGrid g;
  // The numbers are value, minimum and maximum, in that order.
  g.cells = {20, 4, 54};
  g.cellSpacing = {2, 2, 31};
  g.lines = {20, 8, 53};
  g.lineSpacing = {8, 4, 45};
  return g;
}

// The page the grid describes fits the screen, and no value exceeds its bar's maximum.
void ExpectFits(const OptionGrid& g) {
  const int v = g.cellSpacing.value;
  const int h = g.lineSpacing.value;
  // A run of n cells has n + 1 gaps, hence the extra v. With 54 cells and spacing 2 this gives 54
  // * 18 + 2 + 49 = 1023, and a 55th cell would not fit.
  EXPECT_LE(g.cells.value * (16 + v) + v + 16 + 16 + 17, 1024);
  // With 53 lines and spacing 8 this is 53 * 24 + 8 = 1280, exactly the width.
  EXPECT_LE(g.lines.value * (16 + h) + h, 1280);
  for (const GridBar* b : {&g.cells, &g.cellSpacing, &g.lines, &g.lineSpacing}) {
    EXPECT_LE(b->value, b->maximum);
    EXPECT_GE(b->value, b->minimum);
  }
}

// The position is minimum + maximum - value, here 8 + 53 - 20 = 41. The same sum turns a position
// back into a value, so the two functions undo each other.
TEST(OptionGrid, ReversedBarsGrowTowardsTheLeft) {
  const GridBar lines{20, 8, 53};
  EXPECT_EQ(ReversedPosition(lines), 41);
  EXPECT_EQ(ValueOfReversedPosition(lines, 8), 53);  // the left end: the most lines
  EXPECT_EQ(ValueOfReversedPosition(lines, 53), 8);  // the right end: 8
  EXPECT_EQ(ValueOfReversedPosition(lines, ReversedPosition(lines)), 20);
}

// A move changes the bar's own value and its partner's maximum. Its own maximum and the other pair
// stay as they were. For 40 cells, 1024 - 49 - 640 leaves 335 pixels for 41 gaps, so the spacing
// may be at most 8.
TEST(OptionGrid, EachBarSetsItsPartnersMaximumAtOnce) {
  enum Bar { Cells, CellSpacing, Lines, LineSpacing };
  const struct {
    const char* name;
    Bar bar;
    int value;
    int cells, cellsMax, vSpace, vSpaceMax, lines, linesMax, hSpace, hSpaceMax;
  } cases[] = {
      {"more cells lower the spacing maximum", Cells, 40, 40, 54, 2, 8, 20, 53, 8, 45},
      {"fewer cells raise it", Cells, 4, 4, 54, 2, 182, 20, 53, 8, 45},
      {"cells beyond the maximum stop at it", Cells, 99, 54, 54, 2, 2, 20, 53, 8, 45},
      {"wider cell spacing lowers the cells maximum", CellSpacing, 20, 20, 26, 20, 31, 20, 53, 8, 45},
      {"more lines lower the line spacing maximum", Lines, 50, 20, 54, 2, 31, 50, 53, 8, 9},
      {"wider line spacing lowers the lines maximum", LineSpacing, 40, 20, 54, 2, 31, 20, 22, 40, 45},
      {"spacing below the minimum stops at it", LineSpacing, 1, 20, 54, 2, 31, 20, 63, 4, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OptionGrid g = DefaultGrid();
    switch (c.bar) {
      case Cells: SetCells(g, c.value, kContext); break;
      case CellSpacing: SetCellSpacing(g, c.value, kContext); break;
      case Lines: SetLines(g, c.value, kContext); break;
      case LineSpacing: SetLineSpacing(g, c.value, kContext); break;
    }
    EXPECT_EQ(g.cells.value, c.cells);
    EXPECT_EQ(g.cells.maximum, c.cellsMax);
    EXPECT_EQ(g.cellSpacing.value, c.vSpace);
    EXPECT_EQ(g.cellSpacing.maximum, c.vSpaceMax);
    EXPECT_EQ(g.lines.value, c.lines);
    EXPECT_EQ(g.lines.maximum, c.linesMax);
    EXPECT_EQ(g.lineSpacing.value, c.hSpace);
    EXPECT_EQ(g.lineSpacing.maximum, c.hSpaceMax);
  }
}

TEST(OptionGrid, NoValueEverExceedsItsNewMaximum) {
  // Every bar pushed to its end in turn, each move checked.
  OptionGrid g = DefaultGrid();
  // The steps alternate between cells and lines pushed far too high and lowered, and the spacings
  // follow a rhythm of three, so high and low settings meet in different combinations. The
  // subtractions may go below a minimum, which the setters have to catch.
  for (int step = 0; step < 30; ++step) {
    SetCells(g, step % 2 ? 999 : g.cells.value - 7, kContext);
    ExpectFits(g);
    SetCellSpacing(g, step % 3 ? g.cellSpacing.maximum : 2, kContext);
    ExpectFits(g);
    SetLines(g, step % 2 ? 999 : g.lines.value - 9, kContext);
    ExpectFits(g);
    SetLineSpacing(g, step % 3 ? g.lineSpacing.maximum : 4, kContext);
    ExpectFits(g);
  }
}

TEST(OptionGrid, MaximaStayUsableOnAScreenTooSmall) {
  // A font taller than the screen: the formulas go negative, the bars keep their minimum.
  const GridContext tiny{{100, 60}, {40, 40}};
  OptionGrid g = DefaultGrid();
  RecomputeMaxima(g, tiny);
  EXPECT_EQ(g.cells.maximum, 4);
  // The value follows its maximum down from 20, otherwise it would lie outside its own bar.
  EXPECT_EQ(g.cells.value, 4);
  EXPECT_EQ(g.lines.maximum, 8);
  EXPECT_EQ(g.cellSpacing.maximum, 2);
  EXPECT_EQ(g.lineSpacing.maximum, 4);
  // A huge screen stops at what the coordinate tables hold.
  RecomputeMaxima(g, {{32767, 32767}, {1, 1}});
  // With a one-pixel font the screen alone would allow thousands, so these limits come from the
  // fixed caps.
  EXPECT_EQ(g.cells.maximum, 254);
  EXPECT_EQ(g.lines.maximum, 255);
}

// 55 x 43 is the largest size accepted, and one pixel more either way is refused. At 90 x 90 both
// sizes are wrong and the height is reported, but with a leading @ the name comes first. Only the
// first character of the name counts, so "Fixed@Sys" passes.
TEST(FontCheck, RefusalsComeInOrderNameHeightWidth) {
  // The default grid on 1280 x 1024 leaves (1024 - 21 * 2 - 17) / 22 = 43 pixels of height and
  // (1280 - 21 * 8) / 20 = 55 of width.
  const struct {
    const char* name;
    std::int16_t width, height;
    FontRefusal expected;
  } cases[] = {
      {"IPAGothic", 16, 16, FontRefusal::None},    {"IPAGothic", 55, 43, FontRefusal::None},
      {"IPAGothic", 16, 44, FontRefusal::TooTall}, {"IPAGothic", 56, 16, FontRefusal::TooWide},
      {"IPAGothic", 90, 90, FontRefusal::TooTall}, {"@IPAGothic", 90, 90, FontRefusal::UnsuitableName},
      {"#x", 16, 16, FontRefusal::UnsuitableName}, {"$x", 16, 16, FontRefusal::UnsuitableName},
      {"%x", 16, 16, FontRefusal::UnsuitableName}, {"&x", 16, 16, FontRefusal::UnsuitableName},
      {"Fixed@Sys", 16, 16, FontRefusal::None},    {"!x", 16, 16, FontRefusal::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckChosenFont(c.name, {c.width, c.height}, DefaultGrid(), kContext.screen), c.expected)
        << c.name << " " << c.width << "x" << c.height;
  }
}

// The character quoted is the first one of the name passed in. The size messages don't use the
// name, and None gives an empty text.
TEST(FontCheck, MessagesQuoteTheRefusedCharacter) {
  EXPECT_EQ(FontRefusalText(FontRefusal::UnsuitableName, "@IPAGothic"),
            "本文表示に適さないフォントが選択されています。\r\rフォント名の先頭に @ "
            "が付いていないフォントを指定してください。");
  EXPECT_EQ(FontRefusalText(FontRefusal::UnsuitableName, "&Font"),
            "本文表示に適さないフォントが選択されています。\r\rフォント名の先頭に & "
            "が付いていないフォントを指定してください。");
  EXPECT_EQ(FontRefusalText(FontRefusal::TooTall, "x"),
            "先に設定されている縦桁数・縦スペースに対し、\r現在選択されているフォントサイズ（高さ）を適用できません。"
            "\r\rフォントサイズをより小さく選択してください。");
  EXPECT_EQ(FontRefusalText(FontRefusal::TooWide, "x"),
            "先に設定されている横行数・横スペースに対し、\r現在選択されているフォントサイズ（幅）を適用できません。"
            "\r\rフォントサイズをより小さく選択してください。");
  EXPECT_EQ(FontRefusalText(FontRefusal::None, "x"), "");
}

}  // namespace
}  // namespace rxm
