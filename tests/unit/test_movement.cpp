/*
 * Checks the caret moves, paging and deleting keys directly on an editor, without key events in
 * between. ShowPageOf is tried on the default 20 x 20 grid; the other operations mostly run
 * through RunCases on a grid of 8 lines with 4 cells, where page 1 is 32 cells and limits are easy
 * to reach. A line has one caret position more than it has cells, so cell 4 is the place below the
 * last cell, where the newline of a full line also hangs. Lines run from right to left, so the
 * next line is to the left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "SmallGrid.h"
#include "editor/CaretMoves.h"
#include "editor/DeleteKeys.h"
#include "editor/Paging.h"
#include "editor/RepaintStrips.h"
#include "layout/PageMap.h"

namespace rxm::test {
namespace {

// These serve twice: as the expected message lists and to choose the expected style. A position
// off the text is an error, a line or cell off the grid only a warning.
constexpr char kPosText[] = "指定位置はテキストの範囲外なので調整しました。";
constexpr char kLineText[] = "行位置は範囲外なので調整しました。";
constexpr char kCellText[] = "桁位置は範囲外なので調整しました。";

// 500 full-width cells on the default 20 x 20 grid: page 1 holds 0..399, page 2 400..499.
std::unique_ptr<Editor> TwoPageEditor(TestShell& shell, int cells = 500) {
  auto ed = MakeEditor(shell, 262144);
  std::string text;
  // One double-byte character fills one cell, so the default of 500 cells gives a full page of 400
  // and a second one of 100.
  for (int i = 0; i < cells; ++i) text += "\x82\xA0";
  SetText(*ed, text);
  MeasurePage(*ed);
  return ed;
}

TEST(ShowPageOf, BringsBackWhatIsOffTheTextOrTheGrid) {
  struct Case {
    const char* what;
    int cells;  // text length
    TextPos pos;
    std::int16_t line, cell;
    std::vector<std::string> messages;
    // Cell 20 is allowed although the cells run from 0 to 19: it is the position below the last
    // one. From 21 on it is brought back to 20.
    std::int16_t caretLine, caretCell;
    std::int32_t page;
    // A repaint is expected just where the page changes; a corrected caret on the same page needs
    // none.
    bool repainted;
  };
  const Case cases[] = {
      {"on the current page", 500, 10, 2, 3, {}, 2, 3, 1, false},
      {"on the next page", 500, 450, 2, 3, {}, 2, 3, 2, true},
      {"just behind the text", 500, 500, 0, 0, {}, 0, 0, 2, true},
      {"cell below the last cell", 500, 10, 0, 20, {}, 0, 20, 1, false},
      {"before the text", 500, -1, 5, 5, {kPosText}, 0, 0, 1, false},
      {"beyond the text", 500, 501, 5, 5, {kPosText}, 0, 0, 1, false},
      {"line beyond the page", 500, 10, 25, 4, {kLineText}, 19, 4, 1, false},
      {"negative line", 500, 10, -1, 4, {kLineText}, 19, 4, 1, false},
      {"cell beyond the line", 500, 10, 1, 21, {kCellText}, 1, 20, 1, false},
      {"negative cell", 500, 10, 1, -3, {kCellText}, 1, 20, 1, false},
      {"line and cell off, next page", 500, 450, 30, 30, {kLineText, kCellText}, 19, 20, 2, true},
      {"empty text", 0, 0, 30, 2, {kLineText}, 19, 2, 1, false},
      {"empty text, position 1", 0, 1, 3, 2, {kPosText}, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = TwoPageEditor(shell, c.cells);
    ShowPageOf(*ed, c.pos, c.line, c.cell);
    EXPECT_EQ(shell.Texts(), c.messages);
    for (const ShownBox& box : shell.boxes) {
      EXPECT_EQ(box.style, box.text == kPosText ? BoxStyle::Error : BoxStyle::Warning);
      EXPECT_EQ(box.owner, BoxOwner::MainWindow);
    }
    EXPECT_EQ(ed->state.caretLine, c.caretLine);
    EXPECT_EQ(ed->state.caretCell, c.caretCell);
    EXPECT_EQ(ed->page.currentPage, c.page);
    EXPECT_EQ(shell.wholePageInvalidations > 0, c.repainted);
    EXPECT_TRUE(shell.calls.empty());  // the screen caret is the caller's
  }
}

// Position 5 lies before the start of the page shown, so the page has to be found backwards. The
// start of page 1 must come out as 0 again.
TEST(ShowPageOf, WalksBackToAnEarlierPage) {
  TestShell shell;
  auto ed = TwoPageEditor(shell);
  SeekPage(*ed, 450);
  ASSERT_EQ(ed->page.currentPage, 2);
  ShowPageOf(*ed, 5, 0, 5);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
  EXPECT_GT(shell.wholePageInvalidations, 0);
  EXPECT_TRUE(shell.boxes.empty());
}

// One caret or deleting operation from a start position on the 4 x 8 grid, and where it leaves text and caret.
struct MoveCase {
  const char* what;
  std::string text;
  int page, line, cell;  // start
  // For plain movements this equals the start text, which is also how RunCases decides whether the
  // document must still count as saved.
  std::string after;     // the text afterwards
  int endPage, endLine, endCell;
};

using Operation = void (*)(Editor&);

// Builds a new grid for each row, so no row depends on the one before. The optional configure step
// changes settings before the start position is taken up and the operation runs. Both parameters
// are plain function pointers, so lambdas passed here cannot capture anything.
void RunCases(Operation op, const std::vector<MoveCase>& cases, void (*configure)(Settings&) = nullptr) {
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    if (configure) configure(g.ed->settings);
    g.GoToPage(c.page);
    g.Caret(c.line, c.cell);
    op(*g.ed);
    EXPECT_EQ(g.Text(), c.after);
    EXPECT_EQ(g.Page(), c.endPage);
    EXPECT_EQ(g.Line(), c.endLine);
    EXPECT_EQ(g.Cell(), c.endCell);
    EXPECT_EQ(g.ed->state.documentSaved, c.after == c.text) << "only a changed text counts as a change";
  }
}

const std::string kFullPage = Letters('a', SmallGrid::kPage);  // exactly one page of full lines

// With the default setting the caret skips positions without text. From cell 4 of a line holding
// "ab" and its newline it goes to the newline at cell 2, then to 1. On a line beyond the text
// there is nothing to stop at, so it goes to cell 0.
TEST(CaretUp, ThroughTextCellsOnly) {
  RunCases(CaretUp,
           {
               {"below a line's text onto its newline", "ab|", 1, 0, 4, "ab|", 1, 0, 2},
               {"then up along the text", "ab|", 1, 0, 2, "ab|", 1, 0, 1},
               {"top of a line to the last cell of the line before", "abc|d", 1, 1, 0, "abc|d", 1, 0, 3},
               {"onto a line holding only a newline", "a||b", 1, 2, 0, "a||b", 1, 1, 0},
               {"top of page 1 stays", "ab", 1, 0, 0, "ab", 1, 0, 0},
               {"top of page 2 to the last cell of page 1", kFullPage + "b", 2, 0, 0, kFullPage + "b", 1, 7, 3},
               {"on an empty line beyond the text", "a", 1, 3, 2, "a", 1, 3, 0},
           });
}

TEST(CaretUp, ThroughEveryPositionWhenUpKeyTypeIsOff) {
  RunCases(CaretUp,
           {
               {"one cell up", "abc", 1, 0, 2, "abc", 1, 0, 1},
               {"top of a line to below the last cell of the line before", "a|b|c|d", 1, 3, 0, "a|b|c|d", 1, 2, 4},
               {"top of page 2 to below the last line of page 1", kFullPage + "b", 2, 0, 0, kFullPage + "b", 1, 7, 4},
               {"top of page 1 stays", "ab", 1, 0, 0, "ab", 1, 0, 0},
           },
           [](Settings& s) { s.upKeyType = false; });
}

// The caret runs through all five positions of a line and leaves it from cell 4, but only when
// another line can follow: one with text, one opened by a newline, or the one after a full line.
// With 30 letters the page's last line holds just two cells, so cell 4 there is the end of the
// way.
TEST(CaretDown, ThroughEveryPosition) {
  RunCases(
      CaretDown,
      {
          {"into the empty cells of a line", "a", 1, 0, 1, "a", 1, 0, 2},
          {"down to the position below the last cell", "a", 1, 0, 3, "a", 1, 0, 4},
          {"from below the last cell to the next line with text", "ab|cd", 1, 0, 4, "ab|cd", 1, 1, 0},
          {"last text line ending in a newline", "ab|", 1, 0, 4, "ab|", 1, 1, 0},
          {"last text line without a newline stays", "ab", 1, 0, 4, "ab", 1, 0, 4},
          {"last text line exactly full", "abcd", 1, 0, 4, "abcd", 1, 1, 0},
          {"below the last line of a full page to the next page", kFullPage + "b", 1, 7, 4, kFullPage + "b", 2, 0, 0},
          {"below the last line of a page that is not full", Letters('a', 30), 1, 7, 4, Letters('a', 30), 1, 7, 4},
      });
}

// With the setting off, the caret stops at the text. Behind "b" at cell 2 it stays, while from a
// newline or the last cell of a full line it passes straight to the next line.
TEST(CaretDown, ThroughTextCellsOnlyWhenDownKeyTypeIsOff) {
  RunCases(CaretDown,
           {
               {"on the last character to behind it", "ab", 1, 0, 1, "ab", 1, 0, 2},
               {"and stays there", "ab", 1, 0, 2, "ab", 1, 0, 2},
               {"from a closing newline to the next line", "ab|cd", 1, 0, 2, "ab|cd", 1, 1, 0},
               {"from the last cell of a full line to the next line", "abcdef", 1, 0, 3, "abcdef", 1, 1, 0},
               {"last text line ending in a newline", "ab|", 1, 0, 2, "ab|", 1, 1, 0},
               {"on a line beyond the text", "ab", 1, 3, 2, "ab", 1, 3, 0},
               {"last cell of a full page to the next page", kFullPage + "b", 1, 7, 3, kFullPage + "b", 2, 0, 0},
           },
           [](Settings& s) { s.downKeyType = false; });
}

TEST(CaretNextLine, ClosesTheTextWithNewlines) {
  RunCases(CaretNextLine, {
                              {"to the next line with text", "ab|cd", 1, 0, 1, "ab|cd", 1, 1, 1},
                              {"last text line: a newline closes it, the cell is kept", "ab", 1, 0, 1, "ab|", 1, 1, 1},
                              {"last text line already closed", "ab|", 1, 0, 3, "ab|", 1, 1, 3},
                              {"empty text", "", 1, 0, 2, "|", 1, 1, 2},
                              {"two lines beyond the text", "ab", 1, 2, 1, "ab|||", 1, 3, 1},
                              {"exactly full last line needs no newline", "abcd", 1, 0, 2, "abcd", 1, 1, 2},
                              {"last line of the page opens the empty next page", Letters('a', 28) + "a|", 1, 7, 3,
                               Letters('a', 28) + "a|", 2, 0, 3},
                              {"empty page after a full one: the full last line is closed first", kFullPage, 2, 0, 1,
                               kFullPage + "||", 2, 1, 1},
                          });
}

// The last line of a page is not the end of the text when more pages follow: Left only turns the page
// (a newline appended at the text's far end would change the document behind the writer's back).
TEST(CaretNextLine, LastLineOfAPageWithTextAfterItOnlyTurnsThePage) {
  const std::string text = Letters('a', 28) + "ab|" + Letters('c', 6);
  RunCases(CaretNextLine, {{"more pages follow", text, 1, 7, 2, text, 2, 0, 2}});
}

TEST(CaretPrevLine, OneLineRightOrBackToThePreviousPage) {
  RunCases(CaretPrevLine, {
                              {"one line right", "a|b|c", 1, 2, 1, "a|b|c", 1, 1, 1},
                              {"rightmost line of page 1 stays", "a", 1, 0, 2, "a", 1, 0, 2},
                              {"rightmost line of page 2 to the leftmost of page 1", kFullPage + "b", 2, 0, 3,
                               kFullPage + "b", 1, 7, 3},
                          });
}

// By default the end is where the text of the line ends: on its newline, or behind the last letter
// if there is none. A full line's newline hangs at cell 4, so that is its end. With the setting
// off the target is cell 4 even for a short line.
TEST(GoToLineEnd, ByEndKeyType) {
  RunCases(GoToLineEnd, {
                            {"onto the closing newline", "ab|", 1, 0, 0, "ab|", 1, 0, 2},
                            {"behind the text of an open line", "abc", 1, 0, 0, "abc", 1, 0, 3},
                            {"a full line with its newline attached below", "abcd|e", 1, 0, 1, "abcd|e", 1, 0, 4},
                            {"a line without cells", "ab", 1, 2, 1, "ab", 1, 2, 1},
                        });
  RunCases(GoToLineEnd, {{"the last position of the line", "ab|", 1, 0, 0, "ab|", 1, 0, 4}},
           [](Settings& s) { s.endKeyType = false; });
}

TEST(GoToTextStartAndEnd, FirstCellAndBehindTheLastCell) {
  const std::string threePages = kFullPage + kFullPage + "ab";
  RunCases(GoToTextStart, {
                              {"from page 3", threePages, 3, 0, 1, threePages, 1, 0, 0},
                              {"on page 1", "ab|cd", 1, 1, 1, "ab|cd", 1, 0, 0},
                          });
  RunCases(GoToTextEnd, {
                            {"from page 1 to the page of the last cell", threePages, 1, 3, 3, threePages, 3, 0, 2},
                            {"an exactly full last page: the empty page after it", kFullPage + kFullPage, 1, 2, 2,
                             kFullPage + kFullPage, 3, 0, 0},
                            {"behind an open last line", "ab", 1, 0, 0, "ab", 1, 0, 2},
                            {"after a closing newline: the next line", "ab|", 1, 0, 0, "ab|", 1, 1, 0},
                            {"after an exactly full line: the next line", "abcd", 1, 0, 0, "abcd", 1, 1, 0},
                            {"empty text", "", 1, 2, 2, "", 1, 0, 0},
                        });
}

// KetaSuu 0 lays out no cell of this text: a forward walk that entered such a page would never end.
TEST(GoToTextStartAndEnd, APageThatHoldsNoCellStopsTheWalkToTheEnd) {
  SmallGrid g("abcd");
  g.ed->settings.ketaSuu = 0;
  LayoutPage(*g.ed);
  // These two conditions make the trap: the page reports itself full, yet it ends at 0, where it
  // began. A walk that looked at the full flag alone would open the same page again and again.
  ASSERT_TRUE(g.ed->page.pageFull);
  ASSERT_EQ(g.ed->page.pageEnd, 0);
  GoToTextEnd(*g.ed);
  EXPECT_EQ(g.Page(), 1);
  EXPECT_EQ(g.ed->page.pageStart, 0);
}

// One call for each of the two moves, in contrast to ShowPageOf, which leaves the screen caret to
// its caller.
TEST(GoToTextStartAndEnd, MoveTheScreenCaretThemselves) {
  SmallGrid g("ab");
  GoToTextStart(*g.ed);
  GoToTextEnd(*g.ed);
  EXPECT_EQ(std::count(g.shell.calls.begin(), g.shell.calls.end(), "MoveEditCaret"), 2);
  EXPECT_EQ(g.shell.wholePageInvalidations, 0) << "page 1 is not repainted";
}

// A turned page puts the caret at its start, but when there is no page to turn to, the caret stays
// where it was. An exactly full page counts as having one after it, because the next character
// would go there. The lambdas fix the second argument to false, a single step, to fit the
// Operation type.
TEST(PageForwardAndBack, SingleSteps) {
  const std::string twoPages = kFullPage + "ab";
  RunCases(
      [](Editor& ed) { PageForward(ed, false); },
      {
          {"to the next page's start", twoPages, 1, 3, 2, twoPages, 2, 0, 0},
          {"the last page stays, caret too", twoPages, 2, 0, 1, twoPages, 2, 0, 1},
          {"an exactly full page opens the empty page after it", kFullPage, 1, 5, 1, kFullPage, 2, 0, 0},
          {"a page with one cell left opens the page holding it", kFullPage + "b", 1, 1, 1, kFullPage + "b", 2, 0, 0},
      });
  RunCases([](Editor& ed) { PageBack(ed, false); },
           {
               {"to the previous page's start", twoPages, 2, 1, 1, twoPages, 1, 0, 0},
               {"page 1 stays", twoPages, 1, 2, 2, twoPages, 1, 2, 2},
           });
}

// Holding the key pages on without moving the caret until a key is released or the text runs out.
TEST(PageForwardAndBack, ContinuousPaging) {
  // After a page is turned the key is polled, and an empty list of answers means that it stays
  // held. With {false, true} from page 1, page 2 is shown and polled, then page 3, where the
  // release ends it after 2 polls. From page 6 back to page 1 there are five turns but 4 polls,
  // since the arrival on page 1 is not polled.
  struct Case {
    const char* what;
    int pages;  // full pages of text before a last page of 3 cells (none when negative)
    bool forward;
    int startPage;
    std::vector<bool> releases;  // the answers of the polls
    int endPage;
    int line, cell;  // the caret afterwards (it starts at 2, 1)
    int polls;
  };
  const Case cases[] = {
      {"released after the second page", 5, true, 1, {false, true}, 3, 2, 1, 2},
      {"held to the last page", 5, true, 1, {}, 6, 2, 1, 5},
      {"held to an exactly full last page: the empty page after it, as a single step", -4, true, 1, {}, 5, 0, 0, 3},
      {"back, released at once", 5, false, 6, {true}, 5, 2, 1, 1},
      {"back, held to page 1", 5, false, 6, {}, 1, 2, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    // The sign only decides on the tail: -4 gives four full pages and nothing after them. Pages 2,
    // 3 and 4 are then polled, and the step to the empty page 5 is a normal one that moves the
    // caret to 0, 0.
    for (int i = 0; i < std::abs(c.pages); ++i) text += kFullPage;
    if (c.pages > 0) text += "abc";
    SmallGrid g(text);
    g.GoToPage(c.startPage);
    g.Caret(2, 1);
    g.shell.keyReleases.assign(c.releases.begin(), c.releases.end());
    if (c.forward) {
      PageForward(*g.ed, true);
    } else {
      PageBack(*g.ed, true);
    }
    EXPECT_EQ(g.Page(), c.endPage);
    EXPECT_EQ(g.Line(), c.line);
    EXPECT_EQ(g.Cell(), c.cell);
    EXPECT_EQ(g.shell.pagingPolls, c.polls);
    EXPECT_GT(g.shell.wholePageInvalidations, 0) << "a full repaint when the paging stops";
    // The table of page starts is indexed from 0 and the pages count from 1. Both must agree after
    // fast paging.
    EXPECT_EQ(g.ed->page.pageStart, g.ed->page.pageStarts[static_cast<std::size_t>(g.Page() - 1)]);
  }
}

// The caret does not move; what follows the deleted cell closes up to it. Removing the newline at
// cell 2 of "ab" puts "c" there. Positions without a cell, such as below a newline or beyond the
// text, delete nothing and leave the document saved.
TEST(DeleteAtCaret, TheCellUnderTheCaret) {
  RunCases(DeleteAtCaret, {
                              {"a character", "abc", 1, 0, 1, "ac", 1, 0, 1},
                              {"the last cell", "ab", 1, 0, 1, "a", 1, 0, 1},
                              {"a closing newline joins the lines", "ab|cd", 1, 0, 2, "abcd", 1, 0, 2},
                              {"below the line's text: nothing", "ab|cd", 1, 0, 3, "ab|cd", 1, 0, 3},
                              {"on a line beyond the text: nothing", "ab", 1, 2, 0, "ab", 1, 2, 0},
                              {"empty text: nothing", "", 1, 0, 0, "", 1, 0, 0},
                          });
}

// The first character of page 2 goes and a newline moves up to the page start: it belongs below the full
// last line of page 1, so page 2 now starts behind it.
TEST(DeleteAtCaret, NewlineReachingThePageStartJoinsThePreviousPage) {
  SmallGrid g(kFullPage + "b|c");
  g.GoToPage(2);
  DeleteAtCaret(*g.ed);
  EXPECT_EQ(g.Text(), kFullPage + "|c");
  EXPECT_EQ(g.Page(), 2);
  // Page 1 now takes 32 letters and the newline, so page 2 starts at 33, on the "c" and under the
  // unmoved caret.
  EXPECT_EQ(g.ed->page.pageStart, SmallGrid::kPage + 1);
  EXPECT_EQ(g.Line(), 0);
  EXPECT_EQ(g.Cell(), 0);
}

TEST(BackspaceAtCaret, TheCellInFrontOfTheCaret) {
  RunCases(
      BackspaceAtCaret,
      {
          {"behind the last character", "abc", 1, 0, 3, "ab", 1, 0, 2},
          {"inside a line", "abc", 1, 0, 2, "ac", 1, 0, 1},
          {"start of page 1: nothing", "ab", 1, 0, 0, "ab", 1, 0, 0},
          {"top of a line takes the newline before it", "ab|c", 1, 1, 0, "abc", 1, 0, 2},
          {"the only character of a line: the caret goes up onto the newline before", "a|b|", 1, 1, 1, "a||", 1, 0, 1},
          {"top of page 2 takes the last cell of page 1", kFullPage + "b", 2, 0, 0, Letters('a', 31) + "b", 1, 7, 3},
      });
}

TEST(DeleteLine, EveryCellOfTheLine) {
  RunCases(DeleteLine, {
                           {"three characters and their newline", "abc|de", 1, 0, 2, "de", 1, 0, 0},
                           {"a middle line", "ab|cd|ef", 1, 1, 2, "ab|ef", 1, 1, 0},
                           {"a line without cells: nothing", "ab", 1, 2, 1, "ab", 1, 2, 1},
                           {"a full line with its newline attached", "abcd|e", 1, 0, 1, "e", 1, 0, 0},
                       });
}

// Deleting repaints only the lines whose layout changed; a change that runs on repaints to the page's end.
TEST(DeleteAtCaret, RepaintsOnlyTheChangedStrip) {
  struct Case {
    const char* what;
    std::string text;
    int line, cell;
    int first, last;  // the strip repainted; last -1 for the strip to the page's end
  };
  const Case cases[] = {
      {"inside a short line", "abc|de|f", 1, 1, 1, 1},
      {"inside a full line: up to the last line whose count changed", "abcdefgh|x", 0, 1, 0, 1},
      {"a newline moves up below the full line before", "abcde|fg", 1, 0, 0, -1},
      {"a newline", "ab|cd|e", 0, 2, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.Caret(c.line, c.cell);
    DeleteAtCaret(*g.ed);
    const PixelRect want = c.last < 0 ? StripToPageEnd(*g.ed, c.first) : LineStrip(*g.ed, c.first, c.last, false);
    // The strips run from the top of the page (lines that only move are moved and their neighbours drawn,
    // together the same strip); the position display is invalidated too.
    PixelRect strips{32767, 0, -1, 0};
    for (const PixelRect& r : g.shell.invalidated) {
      // Keeps what belongs to the text lines: rectangles from the top edge that are wider than one
      // pixel.
      if (r.top != 0 || r.right - r.left <= 1) continue;
      // The parts are joined into the smallest rectangle around them. The start value is turned
      // inside out, left 32767 and right -1, so the first part replaces both.
      strips = {std::min(strips.left, r.left), 0, std::max(strips.right, r.right), std::max(strips.bottom, r.bottom)};
    }
    // If no strip was found, left is still greater than right and the test stops here, before
    // comparing meaningless edges.
    ASSERT_LT(strips.left, strips.right);
    EXPECT_EQ(strips.left, want.left);
    EXPECT_EQ(strips.right, want.right);
    EXPECT_EQ(strips.bottom, want.bottom);
  }
}

}  // namespace
}  // namespace rxm::test
