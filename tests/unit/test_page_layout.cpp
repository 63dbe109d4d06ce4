#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "layout/PageLayout.h"

namespace rxm {
namespace {

// Cell bytes from a pattern: '\n' a newline cell, any other character the full-width あ.
std::vector<std::uint8_t> Cells(std::string_view pattern) {
  std::vector<std::uint8_t> out;
  for (const char c : pattern) {
    if (c == '\n') {
      out.insert(out.end(), {0x0D, 0x0A});
    } else {
      out.insert(out.end(), {0x82, 0xA0});
    }
  }
  out.resize(out.size() + 2);  // a cell past LastPos the walk must not take for text
  return out;
}

TextView View(const std::vector<std::uint8_t>& cells) {
  return {cells.data(), static_cast<TextPos>(cells.size() / 2) - 2};
}

std::vector<int> Ints(const std::vector<std::int16_t>& v) { return {v.begin(), v.end()}; }

TEST(PageLayout, OnePageFromAStartCell) {
  struct Case {
    const char* name;
    std::string text;
    PageGrid grid;  // cells, lines
    TextPos start;
    std::vector<int> lineCells;
    TextPos end;
    bool full;
    int firstEmptyLine;
  } cases[] = {
      {"empty text", "", {4, 3}, 0, {0, 0, 0, 0}, 0, false, 0},
      {"start behind the text", "aa", {4, 3}, 2, {0, 0, 0, 0}, 2, false, 0},
      {"full line and newline pulled up", "aaaa\na", {4, 3}, 0, {5, 1, 0, 0}, 6, false, 2},
      {"a second newline starts a line", "aaaa\n\n", {4, 3}, 0, {5, 1, 0, 0}, 6, false, 2},
      {"exactly full", "aaaaaaaaaaaa", {4, 3}, 0, {4, 4, 4, 0}, 12, true, 3},
      {"full and a newline pulled into the last line", "aaaaaaaaaaaa\na", {4, 3}, 0, {4, 4, 5, 0}, 13, true, 3},
      {"text left over", "aaaaaaaaaaaaaa", {4, 3}, 0, {4, 4, 4, 0}, 12, true, 3},
      {"from a later start", "aaaaa\naa", {4, 3}, 3, {3, 2, 0, 0}, 8, false, 2},
      {"every line used: full though the text ends", "aaaaaaaaa\n", {4, 3}, 0, {4, 4, 2, 0}, 10, true, 3},
      {"one cell a page", "ab", {1, 1}, 0, {1, 0}, 1, true, 1},
      {"one cell, its newline pulled up", "a\nb", {1, 1}, 0, {2, 0}, 2, true, 1},
      {"newlines one a line", "\n\n\n", {1, 2}, 0, {1, 1, 0}, 2, true, 2},
      {"no cells a line: full, holding nothing", "aa", {0, 3}, 0, {0, 0, 0, 0}, 0, true, 0},
      {"no lines: full, holding nothing", "aa", {4, 0}, 0, {0}, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> cells = Cells(c.text);
    const PageLayout layout = LayOutPageAt(View(cells), c.grid, c.start);
    EXPECT_EQ(layout.bounds.start, c.start);
    EXPECT_EQ(layout.bounds.end, c.end);
    EXPECT_EQ(layout.bounds.full, c.full);
    EXPECT_EQ(Ints(layout.lineCells), c.lineCells);
    EXPECT_EQ(layout.firstEmptyLine, c.firstEmptyLine);
    const PageBounds walked = WalkPage(View(cells), c.grid, c.start);
    EXPECT_EQ(walked.end, c.end);
    EXPECT_EQ(walked.full, c.full);
  }
}

TEST(PageLayout, VisitorSeesEachCellOnceInTextOrder) {
  const std::vector<std::uint8_t> cells = Cells("aa\naaaa\naaaaa");
  std::vector<std::vector<int>> seen;
  const PageLayout layout = LayOutPageAt(View(cells), {4, 3}, 1, [&](const LaidCell& c) {
    seen.push_back({c.line, c.cell, c.pos});
  });
  const std::vector<std::vector<int>> expected = {
      {0, 0, 1}, {0, 1, 2},                                     // "a" and the newline
      {1, 0, 3}, {1, 1, 4}, {1, 2, 5},  {1, 3, 6},  {1, 4, 7},  // a full line, its newline at cell 4
      {2, 0, 8}, {2, 1, 9}, {2, 2, 10}, {2, 3, 11},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(layout.bounds.end, 12);
  EXPECT_TRUE(layout.bounds.full);
}

// Pages walked one after the other tile the text: each starts where the one before ended, its line counts
// add up to its length, and only the last one is not full or holds nothing.
TEST(PageLayout, SuccessivePagesTileRandomTexts) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string text(random() % 60, 'a');
    for (char& c : text) c = random() % 3 == 0 ? '\n' : 'a';
    const PageGrid grid{1 + static_cast<int>(random() % 4), 1 + static_cast<int>(random() % 3)};
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << grid.cells << " x " << grid.lines);
    const std::vector<std::uint8_t> cells = Cells(text);
    const TextView view = View(cells);
    TextPos start = 0;
    for (int pages = 0;; ++pages) {
      ASSERT_LT(pages, 100);
      TextPos next = start;
      const PageLayout layout = LayOutPageAt(view, grid, start, [&](const LaidCell& c) {
        EXPECT_EQ(c.pos, next++);
        EXPECT_TRUE(c.cell < grid.cells || view.IsNewline(c.pos));
      });
      int sum = 0;
      for (const std::int16_t n : layout.lineCells) sum += n;
      EXPECT_EQ(sum, layout.bounds.end - start);
      EXPECT_EQ(layout.bounds.end, next);
      EXPECT_EQ(layout.lineCells.back(), 0);
      if (!CanWalkOn(layout.bounds)) {
        EXPECT_GT(layout.bounds.end, view.lastPos);
        break;
      }
      start = layout.bounds.end;
    }
  }
}

// The bounds-only walk, which searches for newlines instead of stepping cell by cell, ends every page where
// the cell-by-cell walk does: CR bytes that are no newline cell (a half-width CR, a CR as the second byte,
// a CR byte followed by a newline cell) must not fool it.
TEST(PageLayout, TheBoundsWalkAgreesWithTheCellWalk) {
  const std::uint8_t kinds[][2] = {{0x82, 0xA0}, {0x0D, 0x0A}, {0x0D, 0x41}, {0x41, 0x0D}, {0x0D, 0x00}, {0x20, 0x20}};
  std::mt19937 random(20261220);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> cells;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) {
      const auto& k = kinds[random() % 10 < 6 ? 0 : 1 + random() % 5];
      cells.push_back(k[0]);
      cells.push_back(k[1]);
    }
    cells.insert(cells.end(), {0x0D, 0x0A});  // a newline past LastPos, which neither walk may take
    const TextView view = View(cells);
    const PageGrid grid{static_cast<int>(random() % 7), static_cast<int>(random() % 6)};
    const TextPos start = length == 0 ? 0 : static_cast<TextPos>(random() % (length + 1));
    const PageBounds fast = WalkPage(view, grid, start);
    const PageBounds slow = WalkPage(view, grid, start, IgnoreCells{});
    ASSERT_EQ(fast.end, slow.end) << "round " << round;
    ASSERT_EQ(fast.full, slow.full) << "round " << round;
    ASSERT_EQ(fast.start, slow.start);
  }
}

TEST(PageLayout, CanWalkOnNeedsAFullPageThatHoldsACell) {
  struct Case {
    PageBounds page;
    bool walkOn;
  } cases[] = {
      {{0, 32, true}, true},
      {{0, 32, false}, false},
      {{32, 32, true}, false},  // full but empty: the walk would never advance
      {{32, 32, false}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanWalkOn(c.page), c.walkOn) << c.page.start << ".." << c.page.end << " " << c.page.full;
  }
}

}  // namespace
}  // namespace rxm
