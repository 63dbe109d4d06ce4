/*
 * Drives the bookmark functions and their menu command on an editor whose TestShell records
 * message boxes and calls. Helpers fill the text, put the caret on a cell and read the table back,
 * and the tests compare table order, refusal messages, list lines and jumps. A slot holds a cell
 * index into the whole text, and lastBookmark is the index of the last used slot, or -1 when there
 * is none. The last test covers only the arithmetic that places the dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "app/Commands.h"
#include "editor/Bookmarks.h"
#include "editor/TextPrimitives.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm::test {
namespace {

using namespace std::string_literals;

constexpr char kOffText[] = "本文テキストにのみ栞をはさめます。";
constexpr char kAllUsed[] = "栞をすべて使っています。\r\r任意の栞を削除してから、栞をはさんでください。";
constexpr char kAlreadyThere[] = "ここには、栞がすでにはさまれています。";
// One cell of text is two bytes, so kA and kArrow fill one cell each and Repeat(kA, 43) makes 43
// cells.
constexpr char kA[] = "\x82\xA0";      // あ
constexpr char kArrow[] = "\x81\xAB";  // ↓

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::unique_ptr<Editor> WithText(TestShell& shell, const std::string& cells) {
  auto ed = MakeEditor(shell, 262144);
  SetText(*ed, cells);
  RepaintPage(*ed, true);
  return ed;
}

// Puts a bookmark on cell p of page 1, whose lines before p are full.
void BookmarkAt(Editor& ed, TextPos p) {
  ed.state.caretLine = static_cast<std::int16_t>(p / ed.settings.ketaSuu);
  ed.state.caretCell = static_cast<std::int16_t>(p % ed.settings.ketaSuu);
  InsertBookmark(ed);
}

// Copies the slots in use, so a result taken before a command can be compared with one taken after
// it.
std::vector<TextPos> Used(const Editor& ed) {
  return {ed.bookmarks.slots.begin(), ed.bookmarks.slots.begin() + ed.bookmarks.Count()};
}

TEST(InsertBookmark, KeepsTheTableInTextOrder) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 100));
  for (const TextPos p : {50, 10, 30, 70, 0}) BookmarkAt(*ed, p);
  EXPECT_EQ(Used(*ed), (std::vector<TextPos>{0, 10, 30, 50, 70}));
  EXPECT_EQ(ed->bookmarks.slots[5], kNoPos);
  const std::vector<std::string> list = FillBookmarkList(*ed);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].substr(0, 3), "01:");
  EXPECT_EQ(list[2].substr(0, 3), "03:");
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_TRUE(ed->state.documentSaved);  // a change of the document, but told by the table itself
}

TEST(InsertBookmark, RefusalsLeaveTheTableAsItWas) {
  const struct Case {
    const char* what;
    int before;      // bookmarks on cells 0, 1, 2, ... already
    int line, cell;  // the caret
    const char* text;
  } cases[] = {
      {"the caret below the line's text", 0, 2, 5, kOffText},
      {"the caret on a line without text", 3, 7, 0, kOffText},
      {"the 33rd bookmark", 32, 2, 0, kAllUsed},
      {"a cell already marked", 3, 0, 1, kAlreadyThere},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    // Lines 0..1 are full, line 2 holds three cells, the text has no line 3.
    auto ed = WithText(shell, Repeat(kA, 43));
    for (int i = 0; i < c.before; ++i) BookmarkAt(*ed, i);
    const std::vector<TextPos> before = Used(*ed);
    ed->state.caretLine = static_cast<std::int16_t>(c.line);
    ed->state.caretCell = static_cast<std::int16_t>(c.cell);
    InsertBookmark(*ed);
    ASSERT_EQ(shell.Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Information);
    EXPECT_EQ(Used(*ed), before);
  }
}

TEST(FillBookmarkList, ShowsANumberAndUpToSixteenCells) {
  // The s suffix keeps the zero byte inside "x\0", which a plain literal would lose on conversion
  // to std::string. In the list, fill and control bytes become spaces and a newline cell becomes
  // the arrow. The second row's text has 32 cells, so from cell 29 only three are left to show.
  const struct Case {
    const char* what;
    std::string cells;
    TextPos at;
    std::string line;
  } cases[] = {
      {"sixteen cells at most", Repeat(kA, 30), 2, "01:" + Repeat(kA, 16)},
      {"the third-last cell: three cells, nothing behind", Repeat(kA, 30) + "\x82\xA2\x82\xA4", 29,
       "01:"s + kA + "\x82\xA2\x82\xA4"},
      {"a half-width character and its fill byte", "x\0"s + kA, 0, "01:x "s + kA},
      {"a newline", kA + "\r\n"s + kA, 0, "01:"s + kA + kArrow + kA},
      {"control bytes", "\t\x01"s + kA, 0, "01:  "s + kA},
      {"the last cell", kA, 0, "01:"s + kA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = WithText(shell, c.cells);
    ed->bookmarks.slots[0] = c.at;
    ed->bookmarks.lastBookmark = 0;
    EXPECT_EQ(FillBookmarkList(*ed), std::vector<std::string>{c.line});
  }
}

TEST(FillBookmarkList, NumbersFollowTheTableAfterTheTextChanged) {
  TestShell shell;
  auto ed = WithText(shell, "a\0b\0c\0"s + Repeat(kA, 10));
  for (int i = 0; i < 3; ++i) BookmarkAt(*ed, i);
  // Bookmark 02 goes with its cell and the one on cell 2 moves to cell 1, so c is now listed as
  // 02.
  DeleteCells(*ed, 1, 1);  // the cell of bookmark 02
  RepaintPage(*ed, true);
  const std::vector<std::string> list = FillBookmarkList(*ed);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].substr(0, 5), "01:a ");
  EXPECT_EQ(list[1].substr(0, 5), "02:c ");

  // Twelve cells remain, and cells 3 to 11 add nine bookmarks to the two left, so the last is
  // number 11.
  for (int i = 3; i < 12; ++i) BookmarkAt(*ed, i);
  EXPECT_EQ(FillBookmarkList(*ed).back().substr(0, 3), "11:");
}

TEST(Bookmarks, GoAndDeleteShowTheCellWithTheCaretOnIt) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 900));
  for (const TextPos p : {5, 445, 899}) {
    // BookmarkAt reaches page 1 only, so the slots are filled directly, in ascending order as an
    // insertion would leave them.
    ed->bookmarks.slots[++ed->bookmarks.lastBookmark] = p;
  }
  GoToBookmarkAt(*ed, 1);
  EXPECT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(ed->state.caretLine, 2);
  EXPECT_EQ(ed->state.caretCell, 5);
  EXPECT_EQ(shell.calls.back(), "MoveEditCaret");

  GoToBookmarkAt(*ed, 3);  // no such bookmark
  EXPECT_EQ(ed->page.currentPage, 2);

  DeleteBookmarkAt(*ed, 0);
  EXPECT_EQ(Used(*ed), (std::vector<TextPos>{445, 899}));
  EXPECT_EQ(ed->bookmarks.slots[2], kNoPos);
  EXPECT_EQ(ed->page.currentPage, 1);  // where the deleted bookmark was
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 5);

  // Deleting 899 first and 445 second makes 445 the last place shown; cell 899 would put the caret
  // on cell 19.
  DeleteBookmarkAt(*ed, 1);
  DeleteBookmarkAt(*ed, 0);
  EXPECT_EQ(ed->bookmarks.lastBookmark, -1);
  EXPECT_EQ(ed->state.caretCell, 5);  // back on page 2, cell 445
  EXPECT_EQ(ed->page.currentPage, 2);
}

TEST(Bookmarks, TheMenuCommandRunsInsertBookmark) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 10));
  ed->state.caretCell = 4;
  RunCommand(*ed, Command::InsertBookmark);
  EXPECT_EQ(Used(*ed), std::vector<TextPos>{4});
}

TEST(ShioriDialogPlace, BesideTheMainWindowAndInsideTheScreen) {
  // The dialog's left is the main window's right edge if it fits there, otherwise the screen width
  // less the dialog width: 800 + 500 leaves no room, so 1280 - 320 = 960. In the last row both
  // ways give 960. A negative top becomes 0.
  const struct Case {
    const char* what;
    int mainLeft, mainTop, mainWidth, dialogWidth, screenWidth;
    int left, top;
  } cases[] = {
      {"room on the right", 100, 50, 500, 320, 1280, 600, 50},
      {"the top above the screen", 100, -20, 500, 320, 1280, 600, 0},
      {"no room on the right", 800, 50, 500, 320, 1280, 960, 50},
      {"exactly at the edge", 460, 0, 500, 320, 1280, 960, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DialogPlace p = ShioriDialogPlace(c.mainLeft, c.mainTop, c.mainWidth, c.dialogWidth, c.screenWidth);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
  }
}

}  // namespace
}  // namespace rxm::test
