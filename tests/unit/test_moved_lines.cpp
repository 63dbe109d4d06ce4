#include <gtest/gtest.h>

#include <string>

#include "SmallGrid.h"
#include "editor/MovedLines.h"
#include "editor/TextPrimitives.h"

namespace rxm::test {
namespace {

// Which lines of the new page hold an old line's cells and marks unchanged, after one edit of the text.
TEST(FindMovedLines, FindsTheLinesAnEditMovedByAWholeLine) {
  struct Case {
    const char* what;
    std::string text;
    TextPos at;
    std::string inserted;  // cells inserted at at; none: one cell deleted there
    int from;
    MovedLines want;
    TextPos blockBegin = kNoPos, blockEnd = kNoPos, bookmark = kNoPos;
  };
  const Case cases[] = {
      {"a newline at a line's start: the rest one line on", "ab|cd|ef|gh|", 3, "|", 1, {2, 7, 1}},
      {"a newline inside a line: the lines after its tail", "ab|cd|ef|", 1, "|", 0, {2, 7, 1}},
      {"an empty line deleted: the rest one line back", "ab||cd|ef|", 3, "", 1, {1, 6, -1}},
      {"marks and bookmarks on the moved lines move with them", "ab||cd|ef|", 3, "", 1, {1, 6, -1}, 4, 8, 7},
      {"a block whose begin is deleted loses its end: nothing moves", "ab||cd|ef|", 3, "", 1, {0, -1, 0}, 3, 8},
      {"a deletion in a full line wraps the rest anew", "abcdefgh|xyz|", 1, "", 0, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.ed->state.marks = {c.blockBegin, c.blockEnd};
    if (c.bookmark != kNoPos) {
      g.ed->bookmarks.slots[0] = c.bookmark;
      g.ed->bookmarks.lastBookmark = 0;
    }
    const PageBefore before = TakePageBefore(*g.ed);
    // The change in cells: -1 for the single deleted cell, otherwise the inserted bytes divided by
    // two, as a cell takes two bytes.
    std::int32_t delta = -1;
    if (c.inserted.empty()) {
      DeleteCells(*g.ed, c.at, c.at);
    } else {
      const std::string cells = GridCells(c.inserted);
      ASSERT_TRUE(InsertCells(*g.ed, c.at, {reinterpret_cast<const std::uint8_t*>(cells.data()), cells.size()}));
      delta = static_cast<std::int32_t>(cells.size() / 2);
    }
    LayoutPage(*g.ed);
    const MovedLines m = FindMovedLines(*g.ed, before, c.at, delta, c.from);
    // A last line before the first means that nothing moved. The shift has no meaning then and is
    // not compared.
    if (c.want.last < c.want.first) {
      EXPECT_LT(m.last, m.first);
      continue;
    }
    EXPECT_EQ(m.first, c.want.first);
    EXPECT_EQ(m.last, c.want.last);
    EXPECT_EQ(m.shift, c.want.shift);
  }
}

}  // namespace
}  // namespace rxm::test
