/*
 * Tests going to a page by its number: the jump itself, the command that asks for the number, and
 * the reading of the typed digits. PagedEditor builds an editor over a recording shell with a
 * given number of cells and, where needed, a current page; the tests then compare the page, its
 * start, the caret and what the shell recorded. A page holds 400 cells here, so page n starts at
 * cell 400 (n - 1).
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>

#include "EditorFixture.h"
#include "app/Commands.h"
#include "render/PagePainter.h"
#include "search/PageJump.h"

namespace rxm::test {
namespace {

// 4500 cells make 11 full pages and 100 cells more, hence page 12 as the last. 800 cells fill two
// pages exactly, and a full page is always followed by another, so the walk ends on an empty page
// 3.
TEST(JumpToPage, WalksForwardOrTakesTheRecordedStart) {
  const struct Case {
    const char* what;
    int cells;
    std::int32_t from, target;
    std::int32_t page;
  } cases[] = {
      {"a later page", 4500, 1, 5, 5},
      {"beyond the last of 12 pages: the last one", 4500, 1, 9999, 12},
      {"beyond an exactly full last page: the empty page after it", 800, 1, 9999, 3},
      {"the current page", 4500, 4, 4, 4},
      {"an earlier page", 4500, 7, 3, 3},
      {"page 1", 4500, 7, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = PagedEditor(shell, c.cells, c.from);
    // Counted after the setup, so that the comparison below sees the jump's own request alone.
    const int repaints = shell.wholePageInvalidations;
    JumpToPage(*ed, c.target);
    EXPECT_EQ(ed->page.currentPage, c.page);
    EXPECT_EQ(ed->page.pageStart, 400 * (c.page - 1));
    // The caret goes to the top of the page even when the target is the page already shown.
    EXPECT_EQ(ed->state.caretLine, 0);
    EXPECT_EQ(ed->state.caretCell, 0);
    EXPECT_GT(shell.wholePageInvalidations, repaints);
    EXPECT_EQ(shell.calls.back(), "MoveEditCaret");
  }
}

TEST(JumpToPage, BackGoesStraightToTheRecordedStart) {
  TestShell shell;
  auto ed = PagedEditor(shell, 4500, 7);
  // A start recorded differently from what a walk would find shows that no walk took place.
  ed->page.pageStarts[2] = 810;
  // pageStarts counts from 0, so slot 2 belongs to page 3. A walk would have found 800 there; 810
  // can come from the slot alone.
  JumpToPage(*ed, 3);
  EXPECT_EQ(ed->page.currentPage, 3);
  EXPECT_EQ(ed->page.pageStart, 810);
}

TEST(JumpToPage, StopsOnAFullPageThatHoldsNoCell) {
  TestShell shell;
  auto ed = PagedEditor(shell, 900);
  ed->settings.ketaSuu = 0;  // every page is full and empty: a walk on would never end
  // Lays the page out again under the new setting, so that pageFull describes a page without
  // cells.
  RepaintPage(*ed, true);
  // Were the page not full, the jump would stop for the ordinary reason and the test would prove
  // nothing.
  ASSERT_TRUE(ed->page.pageFull);
  JumpToPage(*ed, 5);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
}

TEST(JumpToPage, NoTargetOrNoTextChangesNothing) {
  for (const int cells : {0, 900}) {
    TestShell shell;
    auto ed = PagedEditor(shell, cells);
    const int repaints = shell.wholePageInvalidations;
    // Each round has a single reason to do nothing: target 2 is valid but the text is empty, or
    // there is text but the target is 0.
    JumpToPage(*ed, cells == 0 ? 2 : 0);
    EXPECT_EQ(ed->page.currentPage, 1);
    EXPECT_EQ(ed->state.caretLine, 3);
    EXPECT_EQ(shell.wholePageInvalidations, repaints);
    EXPECT_TRUE(shell.calls.empty());
  }
}

// The command asks the dialogs port and shows the page it answers; an empty text asks nothing.
TEST(RunJumpToPage, AsksTheDialogsPortAndShowsThePageAnswered) {
  const struct Case {
    const char* what;
    int cells;
    // 0 stands for a cancelled dialog. In the last row the 3 is waiting but must not be asked for.
    std::deque<std::int32_t> answers;
    int dialogs;
    std::int32_t page;
  } cases[] = {
      {"page 3 answered", 4500, {3}, 1, 3},
      {"cancelled", 4500, {0}, 1, 1},
      {"no text", 0, {3}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = PagedEditor(shell, c.cells);
    shell.jumpAnswers = c.answers;
    RunCommand(*ed, Command::JumpPage);
    EXPECT_EQ(shell.jumpDialogs, c.dialogs);
    EXPECT_EQ(ed->page.currentPage, c.page);
    EXPECT_TRUE(shell.windowCommands.empty());
  }
}

// Blanks at either end are dropped and nothing left reads as 0, which JumpToPage takes as no
// target; nullopt is for text that is not a number. Leading zeros stay decimal: "0012" is 12.
TEST(ReadJumpTarget, DigitsOnly) {
  const struct Case {
    const char* text;
    std::optional<std::int32_t> target;
  } cases[] = {
      {"1", 1},
      {"12  ", 12},
      {"0012", 12},
      {"9999", 9999},
      {"", 0},
      {"    ", 0},
      {"0", 0},
      {"  7", 7},
      {"1 2", std::nullopt},
      {"1  2", std::nullopt},
      {"a", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadJumpTarget(c.text), c.target);
  }
}

}  // namespace
}  // namespace rxm::test
