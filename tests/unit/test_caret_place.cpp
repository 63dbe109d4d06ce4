#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EditorFixture.h"
#include "layout/PageGeometry.h"
#include "render/CaretPlace.h"

namespace rxm {
namespace {

// A 20 x 20 page: CharX[j] = 8 + 24 (19 - j), CharY[k] = 2 + 18 k, RuleX[e] = 4 + 24 e.
class CaretPlaceTest : public testing::Test {
 protected:
  void SetUp() override {
    MeasureCells(*ed, {16, 16}, {16, 16});
    BuildCharTables(*ed);
    BuildRuleTables(*ed);
  }
  void Caret(int line, int cell) {
    ed->state.caretLine = static_cast<std::int16_t>(line);
    ed->state.caretCell = static_cast<std::int16_t>(cell);
  }
  static std::vector<std::pair<int, int>> Pairs(const std::vector<GridCell>& cells) {
    std::vector<std::pair<int, int>> out;
    for (const GridCell& c : cells) out.emplace_back(c.line, c.cell);
    return out;
  }

  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
};

TEST_F(CaretPlaceTest, CaretBoxIsTheCharacterBox) {
  Caret(2, 11);
  const PixelRect b = CaretBox(*ed);
  EXPECT_EQ(b.left, 8 + 24 * 17);
  EXPECT_EQ(b.top, 2 + 18 * 11);
  EXPECT_EQ(b.right - b.left, 16);
  EXPECT_EQ(b.bottom - b.top, 16);
  Caret(0, 20);  // below the last cell
  EXPECT_EQ(CaretBox(*ed).top, 2 + 18 * 20);
  Caret(20, 0);
  EXPECT_EQ(CaretBox(*ed).right, 0);
}

TEST_F(CaretPlaceTest, PreeditRunsDownTheLineThenOnToTheLeft) {
  const struct {
    int line, cell, count;
    std::vector<std::pair<int, int>> cells;
  } cases[] = {
      {3, 5, 3, {{3, 5}, {3, 6}, {3, 7}}},
      {0, 18, 4, {{0, 18}, {0, 19}, {1, 0}, {1, 1}}},
      {0, 20, 2, {{0, 20}, {1, 0}}},
      {19, 19, 3, {{19, 19}}},  // the page ends
      {4, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << "," << c.cell);
    Caret(c.line, c.cell);
    EXPECT_EQ(Pairs(PreeditCells(*ed, c.count)), c.cells);
  }
}

TEST_F(CaretPlaceTest, CandidateWindowStandsLeftOfTheString) {
  const CandidateWindow window{200, 27, 1000, 2000};
  Caret(3, 5);
  PixelRect r = CandidateAnchorRect(*ed, 2, window);
  // Its top is the caret cell's top, its right edge the rule left of line 3.
  EXPECT_EQ(r.bottom, 2 + 18 * 5);
  EXPECT_EQ(r.left - window.columnOffset + window.width, 4 + 24 * 16);
  EXPECT_GT(r.right, r.left);
  EXPECT_GT(r.bottom, r.top);
  // A string wrapping into line 4 pushes it left of line 4.
  Caret(3, 19);
  r = CandidateAnchorRect(*ed, 3, window);
  EXPECT_EQ(r.left - window.columnOffset + window.width, 4 + 24 * 15);
  EXPECT_EQ(r.bottom, 2 + 18 * 19);
}

TEST_F(CaretPlaceTest, CandidateWindowGoesRightWhenTheScreenEndsOnTheLeft) {
  Caret(15, 0);
  const CandidateWindow window{200, 27, 50, 2000};
  const PixelRect r = CandidateAnchorRect(*ed, 1, window);
  // Left of line 15 there are 4 + 24 * 4 pixels of page and 50 of screen: too little.
  EXPECT_EQ(r.left - window.columnOffset, 4 + 24 * 5 + 1);
  EXPECT_EQ(r.bottom, 2);
}

// Where the window lands, given the rectangle: from its bottom left moved by the offset, then back inside the
// screen (client x from -roomLeft to roomRight), as both frameworks do.
struct Landed {
  int left, right;
};
Landed Land(const PixelRect& r, const CandidateWindow& w) {
  int left = r.left - w.columnOffset;
  left = std::min(left, w.roomRight - w.width);
  left = std::max(left, -w.roomLeft);
  return {left, left + w.width};
}

TEST_F(CaretPlaceTest, CandidateWindowStandsBesideTheLineAtBothEdgesForAnyWidth) {
  enum Side { Left, Right, Pushed };
  const struct {
    int line, cell, count;
    CandidateWindow window;
    Side side;
  } cases[] = {
      // The rightmost line, the window a little or much wider than any guess, two frameworks' offsets.
      {0, 2, 3, {150, 27, 366, 914}, Left},
      {0, 2, 3, {263, 27, 366, 914}, Left},
      {0, 2, 4, {263, 48, 366, 914}, Left},
      {0, 2, 3, {460, 27, 366, 914}, Left},
      {0, 2, 3, {800, 48, 366, 914}, Left},
      // The leftmost line: left while the screen has room there, right of the line when it has not.
      {19, 2, 3, {263, 27, 366, 914}, Left},
      {19, 2, 3, {370, 27, 366, 914}, Left},
      {19, 2, 3, {400, 27, 366, 914}, Right},
      {19, 2, 3, {150, 48, 0, 914}, Right},
      {19, 2, 3, {263, 27, 0, 600}, Right},
      // No room on either side: left, as near as the screen allows.
      {19, 2, 3, {400, 27, 100, 400}, Pushed},
      // Mid-page, and a string wrapping onto the next line.
      {10, 7, 5, {300, 27, 366, 914}, Left},
      {10, 18, 4, {300, 27, 366, 914}, Left},
  };
  const int lines = ed->settings.gyouSuu;
  const PageGeometry& g = ed->geometry;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " width " << c.window.width << " room "
                                    << c.window.roomLeft << "/" << c.window.roomRight);
    Caret(c.line, c.cell);
    const PixelRect r = CandidateAnchorRect(*ed, c.count, c.window);
    EXPECT_GT(r.right, r.left);
    // It hangs from the caret cell's top.
    EXPECT_EQ(r.bottom, g.charY[c.cell]);
    const Landed w = Land(r, c.window);
    const std::vector<GridCell> cells = PreeditCells(*ed, c.count);
    const int stringLeft = g.ruleX[lines - cells.back().line - 1];
    const int stringRight = g.ruleX[lines - c.line];
    switch (c.side) {
      case Left: EXPECT_EQ(w.right, stringLeft); break;
      case Right: EXPECT_EQ(w.left, stringRight + 1); break;
      case Pushed: EXPECT_EQ(w.left, -c.window.roomLeft); break;
    }
    // Every line the string takes stays clear of it, ruled lines included, wherever there is room.
    if (c.side != Pushed) {
      EXPECT_TRUE(w.right <= stringLeft || w.left > stringRight);
    }
  }
}

TEST_F(CaretPlaceTest, CandidateRectangleIsNeverEmpty) {
  ed->geometry = PageGeometry{};
  const PixelRect r = CandidateAnchorRect(*ed, 1, {200, 27, 0, 0});
  EXPECT_GT(r.right, r.left);
  EXPECT_GT(r.bottom, r.top);
}

}  // namespace
}  // namespace rxm
