/*
 * Checks how a mouse position on the page becomes a line and a cell, and what a click then does to
 * the caret. GridPositionAt reads the ruled-line tables and returns nothing for a point off the
 * grid; ClickPage moves the caret only on a hit but asks for a repaint either way. The tables must
 * have been built first, which DefaultPage does.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorFixture.h"
#include "TestShell.h"
#include "app/PageClick.h"
#include "layout/PageGeometry.h"

namespace rxm {
namespace {

using test::MakeEditor;
using test::TestShell;

// The default page with a 16-pixel font: RuleX 4 .. 484 by 24, RuleY 1 .. 361 by 18, RuleY[21] 378.
std::unique_ptr<Editor> DefaultPage(TestShell& shell) {
  auto ed = MakeEditor(shell, 4096);
  MeasureCells(*ed, {16, 16}, {16, 16});
  BuildCharTables(*ed);
  BuildRuleTables(*ed);
  return ed;
}

TEST(PageClick, RuledLinesChooseTheLineFromTheRightAndTheCell) {
  TestShell shell;
  auto ed = DefaultPage(shell);
  const PageGeometry& g = ed->geometry;
  const int last = ed->settings.ketaSuu;
  // 361 + 2 + 16 = 379. The strip from 361 to 378 under the last cell still counts as a hit and
  // gives cell 20, one past the last.
  const int below = g.ruleY[last] + ed->settings.vSpace + g.cellHeight;  // 379: first pixel of the status row
  struct Case {
    const char* name;
    int x, y;
    bool hit;
    int line, cell;
  } cases[] = {
      {"top left cell", g.ruleX[0], g.ruleY[0], true, 19, 0},
      {"just left of the right ruled line", g.ruleX[20] - 1, g.ruleY[1] - 1, true, 0, 0},
      {"on an inner vertical ruled line", g.ruleX[5], g.ruleY[3], true, 14, 3},
      {"between two ruled lines", g.ruleX[5] + 10, g.ruleY[3] + 9, true, 14, 3},
      {"last cell of a line", g.ruleX[10], g.ruleY[last] - 1, true, 9, last - 1},
      {"just below the last cell", g.ruleX[10], g.ruleY[last], true, 9, last},
      {"lowest pixel of the extra position", g.ruleX[10], below - 1, true, 9, last},
      {"status row", g.ruleX[10], below, false, 0, 0},
      {"status row, lower", g.ruleX[10], g.statusY + g.cellHeight - 1, false, 0, 0},
      {"above the grid", g.ruleX[10], g.ruleY[0] - 1, false, 0, 0},
      {"left of the grid", g.ruleX[0] - 1, g.ruleY[3], false, 0, 0},
      {"right of the grid", g.ruleX[20], g.ruleY[3], false, 0, 0},
  };
  EXPECT_EQ(below, 379);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<GridPos> at = GridPositionAt(*ed, c.x, c.y);
    // An ASSERT, since the position is dereferenced below. For a miss the line and cell in the
    // table are not compared.
    ASSERT_EQ(at.has_value(), c.hit);
    if (!c.hit) continue;
    EXPECT_EQ(at->line, c.line);
    EXPECT_EQ(at->cell, c.cell);
  }
}

TEST(PageClick, TablesNotBuiltHitNothing) {
  TestShell shell;
  auto ed = MakeEditor(shell, 4096);
  // The point would lie well inside the grid of the default page; only the missing tables make it
  // a miss.
  EXPECT_FALSE(GridPositionAt(*ed, 100, 100));
}

TEST(PageClick, CaretGoesToAnyCellAndThePageIsRepaintedEveryTime) {
  TestShell shell;
  auto ed = DefaultPage(shell);
  const PageGeometry& g = ed->geometry;

  // An empty text: the caret may still stand anywhere on the grid.
  ClickPage(*ed, g.ruleX[2] + 1, g.ruleY[7] + 1);
  EXPECT_EQ(ed->state.caretLine, 17);
  EXPECT_EQ(ed->state.caretCell, 7);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"MoveEditCaret", "PlaceImeWindow"}));
  EXPECT_EQ(shell.wholePageInvalidations, 1);

  shell.calls.clear();
  ClickPage(*ed, 0, 0);  // beside the grid
  EXPECT_EQ(ed->state.caretLine, 17);
  EXPECT_EQ(ed->state.caretCell, 7);
  EXPECT_TRUE(shell.calls.empty());
  // The count carries on from the first click, so 2 means the miss asked for one repaint of its
  // own.
  EXPECT_EQ(shell.wholePageInvalidations, 2);
}

}  // namespace
}  // namespace rxm
