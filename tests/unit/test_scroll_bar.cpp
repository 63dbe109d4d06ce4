/*
 * Drives the scroll bar's paging, thumb and arrow handling on an editor whose pages hold 400
 * cells. The bar runs against the usual direction: its left side leads towards the text's end and
 * its right side towards the start. Each test builds its editor with PagedEditor, makes one or
 * more scroll calls, then reads the page, the caret and what the test shell recorded. The shell
 * also plays back the mouse button's state, which decides how long paging goes on.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "EditorFixture.h"
#include "app/Commands.h"
#include "editor/ScrollBar.h"

namespace rxm::test {
namespace {

// The first page turn does not depend on a poll. With {true, true} page 2 comes at once, the two
// answers bring pages 3 and 4, and the next poll finds the button up. 1900 cells end 300 cells
// into page 5, so paging stops there while the button is still down.
TEST(ScrollPagesForward, PagesWhileTheButtonIsHeld) {
  const struct Case {
    const char* what;
    int cells;
    std::deque<bool> held;  // the polls' answers; afterwards the button is up
    std::int32_t page;      // where paging stops
    int fastPages;          // pages drawn by the fast painter
  } cases[] = {
      {"a click: released before the second page", 1900, {}, 2, 1},
      {"held for two more pages", 1900, {true, true}, 4, 3},
      {"held past the text's end: the last page", 1900, {true, true, true, true, true, true}, 5, 4},
      {"an exactly full last page: the empty page after it", 2000, {true, true, true, true, true}, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = PagedEditor(shell, c.cells);
    shell.buttonHeld = c.held;
    ScrollPagesForward(*ed);
    EXPECT_EQ(ed->page.currentPage, c.page);
    // 2000 cells take five turns but only four fast paints: the empty page 6, which starts at
    // 2000, just behind the last cell, is not one of them.
    EXPECT_EQ(static_cast<int>(shell.paintsNow.size()), c.fastPages);
    EXPECT_EQ(ed->state.caretLine, 0);
    EXPECT_EQ(ed->state.caretCell, 0);
    EXPECT_EQ(ed->page.pageStart, 400 * (c.page - 1));
  }
}

// Page 3 holds cells 800 to 899, so there is no page to go to, and the button is not even polled.
TEST(ScrollPagesForward, OnTheLastPageNothingPages) {
  TestShell shell;
  auto ed = PagedEditor(shell, 900, 3);
  const int repaints = shell.wholePageInvalidations;
  ScrollPagesForward(*ed);
  EXPECT_EQ(ed->page.currentPage, 3);
  EXPECT_EQ(shell.buttonPolls, 0);
  EXPECT_EQ(shell.wholePageInvalidations, repaints);
  EXPECT_EQ(ed->state.caretLine, 3);  // the caret stays
}

// There is one poll for each page turned, also for the turn that reaches page 1: from page 4 that
// makes three, and the fourth true is left unread.
TEST(ScrollPagesBack, PagesBackWhileTheButtonIsHeld) {
  const struct Case {
    const char* what;
    std::int32_t from;
    std::deque<bool> held;
    std::int32_t page;
    int polls;
  } cases[] = {
      {"a click", 4, {}, 3, 1},
      {"held for one more page", 4, {true}, 2, 2},
      {"held to the start: page 1 ends it", 4, {true, true, true, true}, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = PagedEditor(shell, 1900, c.from);
    shell.buttonHeld = c.held;
    ScrollPagesBack(*ed);
    EXPECT_EQ(ed->page.currentPage, c.page);
    EXPECT_EQ(shell.buttonPolls, c.polls);
    EXPECT_EQ(ed->state.caretLine, 0);
    EXPECT_EQ(ed->state.caretCell, 0);
  }
}

TEST(ScrollPagesBack, OnPageOneOnlyTheCaretIsShown) {
  TestShell shell;
  auto ed = PagedEditor(shell, 900);
  const int repaints = shell.wholePageInvalidations;
  RunScroll(*ed, ScrollCode::PageRight, 100);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(shell.wholePageInvalidations, repaints);
  EXPECT_EQ(ed->state.caretLine, 3);
  EXPECT_EQ(shell.calls, std::vector<std::string>{"MoveEditCaret"});
}

// The labels fit (101 - pos) * 999 / 100, rounded down: 50 gives 509, 2 gives 989, 70 gives 309.
TEST(ScrollToThumb, GoesToThePageOfTheThumbsTextPosition) {
  // 1,000 cells: page 1 holds 0..399, page 2 400..799, page 3 800..999; the caret starts at (3, 4).
  const struct Case {
    const char* what;
    std::int32_t from, pos;
    std::int32_t page;
    int line, cell;      // the caret afterwards
    std::int32_t thumb;  // the scroll position the repaint set, 0 for none
  } cases[] = {
      {"the middle: TextPos 509", 1, 50, 2, 0, 0, 61},
      {"near the left end: TextPos 989", 1, 2, 3, 0, 0, 1},
      {"the left end: behind the text's last cell", 1, 1, 3, 10, 0, 1},
      {"the right end: the text's start", 3, 100, 1, 0, 0, 101},
      {"back to TextPos 309", 3, 70, 1, 0, 0, 101},
      {"a position on the current page", 1, 99, 1, 3, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = PagedEditor(shell, 1000, c.from);
    // Building the editor may already have set the thumb, and the last case expects no position at
    // all.
    shell.scrollPositions.clear();
    RunScroll(*ed, ScrollCode::ThumbTrack, c.pos);
    EXPECT_EQ(ed->page.currentPage, c.page);
    EXPECT_EQ(ed->state.caretLine, c.line);
    EXPECT_EQ(ed->state.caretCell, c.cell);
    if (c.thumb) {
      ASSERT_FALSE(shell.scrollPositions.empty());
      EXPECT_EQ(shell.scrollPositions.back(), c.thumb);
    } else {
      EXPECT_TRUE(shell.scrollPositions.empty());
    }
    EXPECT_EQ(shell.calls.back(), "MoveEditCaret");
  }
}

TEST(ScrollToThumb, AnEmptyTextStays) {
  TestShell shell;
  auto ed = PagedEditor(shell, 0);
  ScrollToThumb(*ed, 1);
  ScrollToThumb(*ed, 50);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->state.caretLine, 3);
}

TEST(RunScroll, TheArrowsMoveTheCaretByLines) {
  TestShell shell;
  auto ed = PagedEditor(shell, 900);
  RunScroll(*ed, ScrollCode::LineLeft, 0);
  EXPECT_EQ(ed->state.caretLine, 4);
  RunScroll(*ed, ScrollCode::LineRight, 0);
  RunScroll(*ed, ScrollCode::LineRight, 0);
  EXPECT_EQ(ed->state.caretLine, 2);
  EXPECT_EQ(ed->state.caretCell, 4);
  RunScroll(*ed, ScrollCode::PageLeft, 0);  // the trough left of the thumb
  EXPECT_EQ(ed->page.currentPage, 2);
}

}  // namespace
}  // namespace rxm::test
