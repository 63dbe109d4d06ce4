/*
 * Checks the pixel arithmetic of the page: the tables of character and ruled-line positions, the
 * largest grid and spacing a screen allows, and the place of the main window. The tables follow
 * from the measured font and the spacings in the settings. The limits are computed from the screen
 * size and may cut the stored grid, so in the program they come before the tables.
 */
#include <gtest/gtest.h>

#include "TestShell.h"
#include "core/Editor.h"
#include "layout/PageGeometry.h"

namespace rxm {
namespace {

// Measures with a square body font and builds both tables, as ApplyGeometry does after the limits.
void Build(Editor& ed, FontMetrics font) {
  // Has to come first, because both tables are laid out from the cell size measured here.
  MeasureCells(ed, font, font);
  BuildCharTables(ed);
  BuildRuleTables(ed);
}

TEST(PageGeometry, DefaultPageWithA16PixelFont) {
  test::TestShell shell;
  test::TestEditor ed(shell);
  // The pitches are 16 + 8 = 24 across and 16 + 2 = 18 down. Lines count from the right, so charX
  // falls from 464 to 8 while ruleX rises from 4 to 484. The entry ruleY[21] closes the extra
  // position below the last cell: 361 + 16 + 1 = 378.
  Build(ed, {16, 16});
  const PageGeometry& g = ed.geometry;
  const ClientSize client = PageClientSize(g, ed.settings);
  struct Value {
    const char* name;
    int actual;
    int expected;
  } values[] = {
      {"ColumnPitch", g.columnPitch, 24},  {"RowPitch", g.rowPitch, 18},          {"PageWidth", g.pageWidth, 488},
      {"client width", client.width, 488}, {"client height", client.height, 411}, {"CharX[0]", g.charX[0], 464},
      {"CharX[19]", g.charX[19], 8},       {"VertCharX[0]", g.vertCharX[0], 480}, {"CharY[0]", g.charY[0], 2},
      {"CharY[20]", g.charY[20], 362},     {"RuleX[0]", g.ruleX[0], 4},           {"RuleX[20]", g.ruleX[20], 484},
      {"RuleY[0]", g.ruleY[0], 1},         {"RuleY[20]", g.ruleY[20], 361},       {"RuleY[21]", g.ruleY[21], 378},
      {"CentreMarkX", g.centreMarkX, 236}, {"CentreMarkY", g.centreMarkY, 362},   {"PageNumberX", g.pageNumberX, 228},
      {"InsertLabelX", g.insertLabelX, 4}, {"PositionX", g.positionX, 428},       {"StatusY", g.statusY, 378},
  };
  for (const Value& v : values) EXPECT_EQ(v.actual, v.expected) << v.name;
}

TEST(PageGeometry, OddSpacingsPutTheLargerHalfBeforeTheCharacterBox) {
  test::TestShell shell;
  test::TestEditor ed(shell);
  ed.settings.hSpace = 5;
  ed.settings.vSpace = 3;
  Build(ed, {16, 16});
  const PageGeometry& g = ed.geometry;
  const int lines = ed.settings.gyouSuu;
  for (int j = 0; j < lines; ++j) {
    // Line j counts from the right and ruleX from the left, so its left ruled line is lines - 1 -
    // j and its right one lines - j. A spacing of 5 splits into 3 before the box and 2 after it.
    EXPECT_EQ(g.charX[j] - g.ruleX[lines - 1 - j], 3) << "line " << j;
    EXPECT_EQ(g.ruleX[lines - j] - (g.charX[j] + g.cellWidth), 2) << "line " << j;
  }
  for (int k = 0; k < ed.settings.ketaSuu; ++k) {
    // Down the page the spacing of 3 splits into 2 above the character and 1 below it.
    EXPECT_EQ(g.charY[k] - g.ruleY[k], 2) << "cell " << k;
    EXPECT_EQ(g.ruleY[k + 1] - (g.charY[k] + g.cellHeight), 1) << "cell " << k;
  }
}

TEST(PageGeometry, TablesGrowWithTheSettingsBeyond256) {
  test::TestShell shell;
  test::TestEditor ed(shell);
  ed.settings.ketaSuu = 300;
  ed.settings.gyouSuu = 400;
  Build(ed, {4, 4});
  const PageGeometry& g = ed.geometry;
  EXPECT_EQ(g.charX.size(), 400u);
  EXPECT_EQ(g.vertCharX.size(), 400u);
  // One more than the 300 cells, for the position after the last one; ruleY needs yet another
  // entry to close that position.
  EXPECT_EQ(g.charY.size(), 301u);
  EXPECT_EQ(g.ruleX.size(), 401u);
  EXPECT_EQ(g.ruleY.size(), 302u);
  EXPECT_EQ(g.charX[399], 8);
  // The rightmost line lies 399 pitches of 4 + 8 = 12 pixels from the leftmost, which starts at 8.
  EXPECT_EQ(g.charX[0], 8 + 12 * 399);
  EXPECT_EQ(g.ruleY[301], g.ruleY[300] + 4 + 1);
  EXPECT_EQ(PageClientSize(g, ed.settings).height, 4 + 4 + 6 * 300 + 2 + kScrollBarHeight);
}

TEST(PageGeometry, LimitFormulasTruncateTowardZero) {
  struct Case {
    const char* name;
    int actual;
    int expected;
  } cases[] = {
      {"cells, 480 high", MaxKetaSuuFor(480, 16, 2, 17), 23},      // 429 / 18
      {"cells, 20 high", MaxKetaSuuFor(20, 16, 2, 17), -1},        // -31 / 18, not -2
      {"cells, 40 high", MaxKetaSuuFor(40, 16, 2, 17), 0},         // -11 / 18
      {"cells, no font height", MaxKetaSuuFor(480, 0, 0, 17), 0},  // nothing to divide by
      {"vspace, 20 cells", MaxVSpaceFor(480, 16, 20, 17), 5},      // 111 / 21
      {"vspace, 40 cells", MaxVSpaceFor(480, 16, 40, 17), -5},     // -209 / 41
      {"vspace, cells -1", MaxVSpaceFor(480, 16, -1, 17), 0},      // nothing to divide by
      {"lines, 1024 wide", MaxGyouSuuFor(1024, 16, 8), 42},        // 1016 / 24
      {"hspace, 20 lines", MaxHSpaceFor(640, 16, 20), 15},         // 320 / 21
      {"hspace, 50 lines", MaxHSpaceFor(640, 16, 50), -3},         // -160 / 51
  };
  // The divisors are the font height plus spacing, or the count plus one. Either can be 0, and the
  // result is then 0 instead of a division by zero.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(PageGeometry, StoredKetaSuuAboveTheMaximumIsCutAndVSpaceFollowsTheCut) {
  test::TestShell shell;
  test::TestEditor ed(shell);
  ed.settings.ketaSuu = 40;
  // The order inside matters: the cells are cut from 40 to 23 first, and the largest spacing is
  // then worked out for 23. Had it used 40, the result would have been -209 / 41 = -5.
  ComputeGeometryLimits(ed, {640, 480}, {16, 16});
  const PageGeometry& g = ed.geometry;
  EXPECT_EQ(g.maxKetaSuu, 23);
  EXPECT_EQ(ed.settings.ketaSuu, 23);
  EXPECT_EQ(g.maxVSpace, 2);  // (480 - 23 * 16 - 49) / 24, not the negative value of 40 cells
  EXPECT_EQ(g.maxGyouSuu, 26);
  EXPECT_EQ(ed.settings.gyouSuu, 20);
  EXPECT_EQ(g.maxHSpace, 15);
}

TEST(PageGeometry, NegativeMaximumDoesNotCut) {
  test::TestShell shell;
  test::TestEditor ed(shell);
  ed.settings.gyouSuu = 60;
  // (20 - 51) / 18 is -1, which the unsigned field holds as 65535. No count exceeds that, so the
  // 20 cells stay as they are.
  ComputeGeometryLimits(ed, {640, 20}, {16, 16});
  const PageGeometry& g = ed.geometry;
  EXPECT_EQ(g.maxKetaSuu, 0xFFFF);  // -1 read as unsigned
  EXPECT_EQ(ed.settings.ketaSuu, 20);
  EXPECT_EQ(g.maxGyouSuu, 26);  // a positive maximum still cuts
  EXPECT_EQ(ed.settings.gyouSuu, 26);
  // The same wrap applies to the spacing, so the stored value is turned back into a signed number
  // before it is compared.
  EXPECT_EQ(static_cast<std::int16_t>(g.maxVSpace), MaxVSpaceFor(20, 16, 20, 17));
}

TEST(PageGeometry, CentreMainWindowCentresTheClientAreaAndKeepsTheMenuOnScreen) {
  struct Case {
    const char* name;
    ScreenSize screen;
    int expectedLeft;
    int expectedTop;
  } cases[] = {
      {"room to spare", {1024, 768}, 262, 133},       // (768 - 411) / 2 - (460 - 411 - 4)
      {"caption partly off", {640, 481}, 70, -10},    // 35 - 45
      {"only the caption off", {640, 400}, 70, -20},  // -5 - 45 = -50, held at -caption
  };
  for (const Case& c : cases) {
    // The arguments after the screen are window width, window height, client height, frame and
    // caption. The client area starts 460 - 411 - 4 = 45 pixels below the window's top, so that
    // much is taken off the centred position, and the top never goes above -20, the caption
    // height.
    const WindowPlace place = CentreMainWindow(c.screen, 500, 460, 411, 4, 20);
    EXPECT_EQ(place.left, c.expectedLeft) << c.name;
    EXPECT_EQ(place.top, c.expectedTop) << c.name;
  }
}

}  // namespace
}  // namespace rxm
