#include <gtest/gtest.h>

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
  const CandidateWindow window{200, 27, 1000};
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
  const CandidateWindow window{200, 27, 50};
  const PixelRect r = CandidateAnchorRect(*ed, 1, window);
  // Left of line 15 there are 4 + 24 * 4 pixels of page and 50 of screen: too little.
  EXPECT_EQ(r.left - window.columnOffset, 4 + 24 * 5 + 1);
  EXPECT_EQ(r.bottom, 2);
}

TEST_F(CaretPlaceTest, CandidateRectangleIsNeverEmpty) {
  ed->geometry = PageGeometry{};
  const PixelRect r = CandidateAnchorRect(*ed, 1, {200, 27, 0});
  EXPECT_GT(r.right, r.left);
  EXPECT_GT(r.bottom, r.top);
}

}  // namespace
}  // namespace rxm
