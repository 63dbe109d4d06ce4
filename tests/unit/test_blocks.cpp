/*
 * Exercises block marking, copy, cut, delete, paste and jumps to the marks on a real Editor whose
 * shell is a TestShell that records boxes, calls and clipboard text. Each editor test builds its
 * text as raw two-byte cells through WithText, writes marks, caret or bookmarks straight into the
 * state, runs a command and compares the cells and positions left behind. A TextPos counts cells,
 * not bytes or characters, while the clipboard holds UTF-8, so expected values on the two sides
 * have different lengths. The shell is declared before the editor that uses it, so it is destroyed
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EditorFixture.h"
#include "app/Commands.h"
#include "editor/Blocks.h"
#include "editor/Input.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm::test {
namespace {

using namespace std::string_literals;

// The boxes are compared with these texts in full, so rewording a message in the editor means
// changing it here as well.
constexpr char kMarkOff[] = "本文テキストにのみマークできます。";
constexpr char kCopyNoMemory[] = "複写のためのメモリを確保することができませんでした。";
constexpr char kPasteFull[] = "テキストバッファがフルで、貼り付けできませんでした。";
constexpr char kPasteCut[] = "貼り付けがバッファサイズを超えたので、途中で打ち切ります。";
constexpr char kPasteNoMemory[] = "貼り付けのためのメモリを確保することができませんでした。";
// These are CP932 bytes, two to a constant, so each fills exactly one cell. They are char arrays,
// so two of them cannot be joined with +; that is why an empty ""s stands between them in the
// expressions below.
constexpr char kA[] = "\x82\xA0";    // あ
constexpr char kKan[] = "\x8A\xBF";  // 漢
// The CR LF pair shares one cell, so a line end advances a TextPos by 1.
constexpr char kNl[] = "\r\n";

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The text's cells as bytes.
std::string Cells(const Editor& ed) {
  // The length is given explicitly because a half-width character alone in its cell is followed by
  // a zero byte, which would end a C string early. lastPos is the index of the last cell: 4 means
  // 5 cells and 10 bytes.
  return std::string(reinterpret_cast<const char*>(ed.text.bytes.get()),
                     2 * static_cast<std::size_t>(ed.state.lastPos + 1));
}

// An editor holding cells, laid out on page 1 with the caret at (line, cell).
std::unique_ptr<Editor> WithText(TestShell& shell, const std::string& cells, int line = 0, int cell = 0,
                                 std::int32_t capacity = 262144) {
  // The capacity is in bytes, two for each cell, so a test that wants n cells passes 2 * n.
  auto ed = MakeEditor(shell, capacity);
  SetText(*ed, cells);
  // The layout is computed from the stored text, so this has to follow SetText; the commands need
  // it to turn the caret's line and cell into a text position.
  RepaintPage(*ed, true);
  ed->state.caretLine = static_cast<std::int16_t>(line);
  ed->state.caretCell = static_cast<std::int16_t>(cell);
  return ed;
}

// Writes the fields without any check, so a test can also put the caret where no text lies.
void CaretAt(Editor& ed, int line, int cell) {
  ed.state.caretLine = static_cast<std::int16_t>(line);
  ed.state.caretCell = static_cast<std::int16_t>(cell);
}

// With only a begin set, the next mark completes the block and the two are put in order. Once both
// are set, only the end moves. For 10, 4, 7, 2: 10 is the begin, 4 is swapped in to give 4..10, 7
// gives 4..7, and 2 lies before the begin, so it is ignored.
TEST(MarkBlock, OrdersTheMarksAndMovesOnlyTheEndForward) {
  // Line 0 holds cells 0..19 of a 30-cell text, so the caret's cell is its TextPos.
  const struct Case {
    const char* what;
    std::vector<int> marked;  // caret cells marked in turn
    TextPos begin, end;
  } cases[] = {
      {"one mark sets the begin", {10}, 10, kNoPos},
      {"a second mark behind it is the end", {4, 10}, 4, 10},
      {"a second mark in front is swapped in", {10, 4}, 4, 10},
      {"the same cell twice is a one-cell block", {6, 6}, 6, 6},
      {"a third mark inside moves the end back", {10, 4, 7}, 4, 7},
      {"a third mark behind moves the end on", {10, 4, 15}, 4, 15},
      {"a mark in front of the begin changes nothing", {10, 4, 7, 2}, 4, 7},
      {"a mark on the begin makes a one-cell block", {10, 4, 4}, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = WithText(shell, Repeat(kA, 30));
    for (int cell : c.marked) {
      CaretAt(*ed, 0, cell);
      MarkBlock(*ed);
    }
    EXPECT_EQ(ed->state.marks.begin, c.begin);
    EXPECT_EQ(ed->state.marks.end, c.end);
    EXPECT_TRUE(shell.boxes.empty());
    // Marks are not document content, so setting them must not make the document count as changed.
    EXPECT_TRUE(ed->state.documentSaved);
  }
}

TEST(MarkBlock, RefusesACaretOffTheText) {
  // Line 0: あ あ あ and a newline; line 1: あ.
  const struct Case {
    const char* what;
    int line, cell;
    bool refused;
  } cases[] = {
      {"on the newline cell", 0, 3, false}, {"below the line's text", 0, 4, true},
      {"on the last cell", 1, 0, false},    {"behind the last cell", 1, 1, true},
      {"a line without text", 5, 0, true},  {"the position below the last cell of a line", 1, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = WithText(shell, Repeat(kA, 3) + kNl + kA, c.line, c.cell);
    // With the begin already set, an accepted mark must fill in the end, so the end alone shows
    // whether the caret was refused.
    ed->state.marks = {0, kNoPos};
    MarkBlock(*ed);
    if (c.refused) {
      ASSERT_EQ(shell.Texts(), std::vector<std::string>{kMarkOff});
      EXPECT_EQ(shell.boxes[0].style, BoxStyle::Information);
      EXPECT_EQ(ed->state.marks.end, kNoPos);
    } else {
      EXPECT_TRUE(shell.boxes.empty());
      EXPECT_NE(ed->state.marks.end, kNoPos);
    }
  }
}

TEST(MarkBlock, SelectAllAndDeleteMarks) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 30), 1, 3);
  SelectAll(*ed);
  EXPECT_EQ(ed->state.marks.begin, 0);
  EXPECT_EQ(ed->state.marks.end, 29);
  EXPECT_EQ(ed->state.caretLine, 1);  // the caret does not move
  EXPECT_EQ(ed->state.caretCell, 3);
  DeleteMarks(*ed);
  EXPECT_EQ(ed->state.marks.begin, kNoPos);
  EXPECT_EQ(ed->state.marks.end, kNoPos);

  TestShell emptyShell;
  auto empty = WithText(emptyShell, "");
  // Counted after the setup, so a repaint made by WithText is not mistaken for one by the
  // commands.
  const int repaints = emptyShell.wholePageInvalidations;
  SelectAll(*empty);
  DeleteMarks(*empty);
  EXPECT_EQ(empty->state.marks.begin, kNoPos);
  EXPECT_EQ(emptyShell.wholePageInvalidations, repaints);  // neither had anything to do
}

// Both marks are inclusive. The zero byte that closes a half cell is dropped and the newline cell
// becomes a single LF: cells 0..2 of "ab", newline, "c\0" give the four characters "ab\nc".
TEST(CopyBlock, GivesTheCellsAsUnicodeWithLfLineEnds) {
  const struct Case {
    const char* what;
    std::string cells;
    TextPos begin, end;
    std::string clipboard;  // UTF-8
  } cases[] = {
      {"half-width pair, newline, half cell", "ab"s + kNl + "c\0"s, 0, 2, "ab\nc"},
      {"full-width and newline", kKan + ""s + kNl, 0, 1, "漢\n"},
      {"half cell before a full-width one", "x\0"s + kKan, 0, 1, "x漢"},
      {"half-width katakana", "\xB1\xB2"s, 0, 0, "ｱｲ"},
      {"a part of the text", Repeat(kA, 3) + kKan + kA, 2, 3, "あ漢"},
      {"a newline pulled below a full line", Repeat(kA, 20) + kNl + kA, 19, 21, "あ\nあ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = WithText(shell, c.cells);
    ed->state.marks = {c.begin, c.end};
    EXPECT_TRUE(CopyBlock(*ed));
    EXPECT_EQ(shell.clipboard, c.clipboard);
    EXPECT_EQ(ed->state.marks.begin, c.begin);  // copying keeps the marks
    EXPECT_EQ(ed->state.marks.end, c.end);
    EXPECT_TRUE(ed->state.documentSaved);
  }
}

// A block without an end is not treated as one cell; the copy reports false and shows no box.
TEST(CopyBlock, NeedsBothMarks) {
  for (const BlockMarks marks : {BlockMarks{}, BlockMarks{0, kNoPos}}) {
    TestShell shell;
    auto ed = WithText(shell, Repeat(kA, 3));
    ed->state.marks = marks;
    EXPECT_FALSE(CopyBlock(*ed));
    EXPECT_FALSE(shell.clipboard.has_value());
    EXPECT_TRUE(shell.boxes.empty());
  }
}

// Cutting copies first and deletes only after the copy succeeded, so a full memory cannot lose the
// text. The caret starts on 4, outside the block 1..3, so a jump to the block would show.
TEST(CopyBlock, OutOfMemoryIsToldAndCutKeepsTheText) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 5), 0, 4);
  ed->state.marks = {1, 3};
  shell.clipboardOutOfMemory = true;
  CutBlock(*ed);
  ASSERT_EQ(shell.Texts(), std::vector<std::string>{kCopyNoMemory});
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
  EXPECT_EQ(ed->state.lastPos, 4);
  EXPECT_EQ(ed->state.marks.begin, 1);
  EXPECT_EQ(ed->state.caretCell, 4);  // stopped before the jump to the block
  EXPECT_TRUE(ed->state.documentSaved);
}

// Half-width characters are paired into cells. A zero byte closes a half-filled cell before a
// full-width character, a line end or the end of the text, so neither a full-width character nor a
// CR LF is split over two cells: "a\r\n" becomes "a\0" and then the newline cell.
TEST(PasteText, ConvertsTheClipboardIntoCells) {
  const struct Case {
    const char* what;
    std::string clipboard;  // UTF-8 from another program
    std::string cells;      // what lands behind an empty text
  } cases[] = {
      {"a half cell closed before a full-width one", "x漢", "x\0"s + kKan},
      {"CR LF on an even byte", "ab\r\nc", "ab"s + kNl + "c\0"s},
      {"CR LF on an odd byte", "a\r\n", "a\0"s + kNl},
      {"a lone LF, this platform's line end", "a\nb", "a\0"s + kNl + "b\0"s},
      {"a lone CR", "a\rb", "a\0"s + kNl + "b\0"s},
      {"empty lines", "\n\n", Repeat(kNl, 2)},
      {"Japanese lines", "漢\nあ\n", kKan + ""s + kNl + kA + kNl},
      {"a look-alike folded", "〜", "\x81\x60"},
      {"the text ends at a NUL", "ab\0cd"s, "ab"},
      {"three half-width bytes", "abc", "abc\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = WithText(shell, "");
    shell.clipboard = c.clipboard;
    PasteText(*ed);
    EXPECT_EQ(Cells(*ed), c.cells);
    EXPECT_TRUE(shell.boxes.empty());
    EXPECT_FALSE(ed->state.documentSaved);
    // The shell is told the use in cells, and lastPos is an index, hence the 1.
    EXPECT_EQ(shell.cellsInUse, ed->state.lastPos + 1);
    EXPECT_EQ(ed->state.caretLine, 0);  // on the first pasted cell
    EXPECT_EQ(ed->state.caretCell, 0);
  }
}

TEST(PasteText, NamesTheCharactersWithoutAForm) {
  TestShell shell;
  auto ed = WithText(shell, "");
  shell.clipboard = "😀漢😀\xFF";
  PasteText(*ed);
  // The invalid byte 0xFF gets the same substitute as the emoji. The box lists the emoji once
  // although it occurs twice, and names the invalid byte without a code point because it has none.
  EXPECT_EQ(Cells(*ed), "\x81\xAC"s + kKan + "\x81\xAC\x81\xAC");  // each became 〓
  ASSERT_EQ(shell.boxes.size(), 1u);                               // once for the whole paste
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Information);
  EXPECT_EQ(shell.boxes[0].text,
            "次の文字はシフトJISにないため、「〓」に置き換えました。\r\r😀 U+1F600　（読み取れない文字）");
}

// The clipboard both ways and typed text share the document's memory of the look-alikes: what came in as
// 〜 or ¥ goes out as 〜 or ¥, and what the code already holds as the other is named, once.
TEST(PasteText, LookAlikesComeBackAsTheyCame) {
  constexpr char kChanged[] = "次の文字はシフトJISでは同じコードの文字と区別できないため、置き換えました。\r\r";
  TestShell shell;
  auto ed = WithText(shell, "");
  shell.clipboard = "〜¥‾";
  PasteText(*ed);
  EXPECT_EQ(Cells(*ed), "\x81\x60\\~"s);  // one full-width cell, then ¥ and ‾ in one cell
  EXPECT_TRUE(shell.boxes.empty());
  TypeText(*ed, Utf8ToCp932("\\"));  // a backslash typed where the text holds ¥
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, kChanged + "\\ U+005C → ¥ U+00A5"s);
  TypeText(*ed, Utf8ToCp932("\\"));
  EXPECT_EQ(shell.boxes.size(), 1u);  // told once
  // Marks the whole text by hand, so the copy shows how every look-alike goes out again.
  ed->state.marks = {0, ed->state.lastPos};
  ASSERT_TRUE(CopyBlock(*ed));
  EXPECT_EQ(shell.clipboard, "¥¥〜¥‾");  // typed at the caret, which stayed on the first pasted cell
  // U+FF5E shares the code 81 60 with U+301C, which the text already holds, so this second pair
  // gets a box of its own although the backslash was already told.
  shell.clipboard = "～";
  shell.boxes.clear();
  PasteText(*ed);
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, kChanged + "～ U+FF5E → 〜 U+301C"s);
}

// "xyz" needs two cells, "xy" and "z\0", so every position from the insertion point 1 onwards
// grows by 2, while the begin mark at 0 stays.
TEST(PasteText, InsideTheTextTheTailAndItsMarksMoveOn) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 2) + kKan + kA, 0, 1);
  ed->state.marks = {0, 2};
  ed->bookmarks.slots[0] = 1;
  ed->bookmarks.slots[1] = 3;
  // This is the index of the last used slot, not a count: 1 for two bookmarks, -1 for none.
  ed->bookmarks.lastBookmark = 1;
  shell.clipboard = "xyz";
  PasteText(*ed);
  EXPECT_EQ(Cells(*ed), kA + "xyz\0"s + kA + kKan + kA);
  EXPECT_EQ(ed->state.marks.begin, 0);
  EXPECT_EQ(ed->state.marks.end, 4);     // 漢 moved two cells on
  EXPECT_EQ(ed->bookmarks.slots[0], 3);  // the bookmark on the insertion point stays on its character
  EXPECT_EQ(ed->bookmarks.slots[1], 5);
  EXPECT_EQ(ed->state.caretCell, 1);
  EXPECT_EQ(CellTextPos(*ed, 0, 1), 1);
}

TEST(PasteText, AFreeCaretIsFilledUpToFirst) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 2) + kNl, 0, 5);
  shell.clipboard = "x";
  PasteText(*ed);
  // The newline was at cell 2 and the caret at 5, so cells 2 to 4 are filled with pairs of spaces
  // in front of the newline, then the paste lands and the newline moves behind it.
  EXPECT_EQ(Cells(*ed), Repeat(kA, 2) + Repeat("  ", 3) + "x\0"s + kNl);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 5);
}

TEST(PasteText, WithoutClipboardTextNothingHappens) {
  TestShell shell;
  // The caret is as free as in the fill test, so filling before looking at the clipboard would
  // leave spaces in the text.
  auto ed = WithText(shell, Repeat(kA, 2) + kNl, 0, 5);
  PasteText(*ed);
  EXPECT_EQ(Cells(*ed), Repeat(kA, 2) + kNl);  // not even the fill
  EXPECT_TRUE(ed->state.documentSaved);
}

// The cut falls on whole cells. With 2 cells free, "a漢字" puts "a\0" in the first and 漢 in the
// second, and 字 is dropped. Text that fits exactly shows no box, and a buffer without a free cell
// gets a different message from a shortened paste.
TEST(PasteText, StopsAtTheCapacity) {
  const struct Case {
    const char* what;
    int freeCells;
    std::string clipboard;
    std::string pasted;  // the cells that landed behind the text
    std::vector<std::string> boxes;
  } cases[] = {
      {"3 cells free for 10 full-width characters", 3, Repeat("漢", 10), Repeat(kKan, 3), {kPasteCut}},
      {"a full-width character after a half cell", 2, "a漢字", "a\0"s + kKan, {kPasteCut}},
      {"the zero that closed the half cell stays", 1, "a漢", "a\0"s, {kPasteCut}},
      {"half-width bytes fill the last cell", 1, "abc", "ab", {kPasteCut}},
      {"exactly enough", 2, "漢字", kKan + "\x8E\x9A"s, {}},
      {"no cell free", 0, "a", "", {kPasteFull}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    const int used = 16;
    auto ed = WithText(shell, Repeat(kA, used), 0, used, 2 * (used + c.freeCells));
    shell.clipboard = c.clipboard;
    PasteText(*ed);
    EXPECT_EQ(shell.Texts(), c.boxes);
    for (const ShownBox& b : shell.boxes) EXPECT_EQ(b.style, BoxStyle::Warning);
    EXPECT_EQ(Cells(*ed), Repeat(kA, used) + c.pasted);
  }
}

TEST(PasteText, OutOfMemoryLeavesTheTextAlone) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 3), 0, 1);
  shell.clipboard = "x";
  shell.clipboardOutOfMemory = true;
  PasteText(*ed);
  ASSERT_EQ(shell.Texts(), std::vector<std::string>{kPasteNoMemory});
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
  EXPECT_EQ(Cells(*ed), Repeat(kA, 3));
}

TEST(PasteText, NoRoomForTheFillStopsBeforeAnythingLands) {
  // Line 0 holds あ and a newline; the caret at cell 6 needs 5 fill cells, 2 are free.
  TestShell shell;
  auto ed = WithText(shell, kA + ""s + kNl, 0, 6, 2 * 4);
  shell.clipboard = "x";
  PasteText(*ed);
  // The fill reports its own message, and no paste message may follow it.
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"バッファがいっぱいで、これ以上テキストを拡張できません。"});
  EXPECT_EQ(Cells(*ed), kA + ""s + kNl);
}

TEST(CutBlock, TheWholeTextEmptiesTheDocument) {
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cut" : "delete");
    TestShell shell;
    auto ed = WithText(shell, Repeat(kA, 900));
    // 900 cells make two full pages of 400 and 100 cells on page 3, where position 850 lies, so
    // emptying the text has to bring the view back from a page that no longer exists.
    SeekPage(*ed, 850);
    RepaintPage(*ed, true);
    CaretAt(*ed, 3, 4);
    ed->bookmarks.slots[0] = 5;
    ed->bookmarks.lastBookmark = 0;
    SelectAll(*ed);
    // Run as a command rather than by a direct call, because the check on the last shell call
    // covers what follows the edit too.
    RunCommand(*ed, cut ? Command::Cut : Command::DeleteBlock);
    EXPECT_EQ(ed->state.lastPos, kNoPos);
    EXPECT_EQ(ed->bookmarks.lastBookmark, -1);
    EXPECT_EQ(ed->bookmarks.slots[0], kNoPos);
    EXPECT_EQ(ed->state.marks.begin, kNoPos);
    EXPECT_EQ(ed->page.currentPage, 1);
    EXPECT_EQ(ed->page.pageStart, 0);
    EXPECT_EQ(ed->state.caretLine, 0);
    EXPECT_EQ(ed->state.caretCell, 0);
    EXPECT_FALSE(ed->state.documentSaved);
    EXPECT_EQ(shell.cellsInUse, 0);
    EXPECT_EQ(shell.clipboard.has_value(), cut);
    if (cut) {
      // あ takes two bytes in a cell but three in UTF-8.
      EXPECT_EQ(shell.clipboard->size(), 900u * 3);
    }
    EXPECT_EQ(shell.calls.back(), "MoveEditCaret");  // the screen caret follows, whatever ran the command
  }
}

TEST(CutBlock, RemovesTheBlockWithTheCaretOnItsPlace) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 10) + "ab" + kNl + Repeat(kA, 10), 1, 5);
  // Cell 10 holds "ab" and cell 11 the newline, so the lines join and everything behind moves back
  // by 2: the bookmark at 15 ends on 13, and the one at 11 is dropped with the list closed up.
  ed->state.marks = {10, 11};
  for (const TextPos p : {3, 11, 15}) ed->bookmarks.slots[++ed->bookmarks.lastBookmark] = p;
  CutBlock(*ed);
  EXPECT_EQ(shell.clipboard, "ab\n");
  EXPECT_EQ(Cells(*ed), Repeat(kA, 20));
  EXPECT_EQ(ed->state.marks.begin, kNoPos);
  EXPECT_EQ(ed->state.marks.end, kNoPos);
  EXPECT_EQ(ed->bookmarks.lastBookmark, 1);  // the one inside the block went
  EXPECT_EQ(ed->bookmarks.slots[0], 3);
  EXPECT_EQ(ed->bookmarks.slots[1], 13);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 10);
}

TEST(DeleteBlock, GoesToTheBlockOnItsPageFirst) {
  // 20 x 20 full-width cells a page: the block 450..460 lies on page 2, the caret on page 5.
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 2000));
  ed->state.marks = {450, 460};
  SeekPage(*ed, 1700);
  RepaintPage(*ed, true);
  ASSERT_EQ(ed->page.currentPage, 5);
  CaretAt(*ed, 7, 7);
  DeleteBlock(*ed);
  EXPECT_EQ(ed->page.currentPage, 2);
  // Position 450 is 50 cells into page 2, which starts at 400: two lines of 20 and then cell 10.
  // The block counts both ends, so 11 cells go.
  EXPECT_EQ(ed->state.caretLine, 2);
  EXPECT_EQ(ed->state.caretCell, 10);
  EXPECT_EQ(ed->state.lastPos, 2000 - 11 - 1);
  EXPECT_FALSE(shell.clipboard.has_value());
}

TEST(CutBlock, ANewlineLeftAtThePageStartJoinsThePreviousPage) {
  // Page 1 is exactly full; page 2 starts with the block, then a newline follows.
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 400) + Repeat(kKan, 5) + kNl + kA);
  NextPage(*ed);
  RepaintPage(*ed, true);
  ASSERT_EQ(ed->page.pageStart, 400);
  // Removing cells 400..404 brings the newline from 405 to 400. Page 1 is full, but a newline may
  // hang below its last cell, so page 2 must start one cell later.
  ed->state.marks = {400, 404};
  CutBlock(*ed);
  EXPECT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(ed->page.pageStart, 401);  // the newline went below page 1's last cell
  EXPECT_EQ(ed->page.pageStarts[1], 401);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 0);
}

// The same rule reached by inserting: the pasted newline takes position 400 and goes to page 1, so
// "x\0" at 401 becomes the first cell of page 2.
TEST(PasteText, ANewlinePastedAtThePageStartJoinsThePreviousPage) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 400) + kKan);
  NextPage(*ed);
  RepaintPage(*ed, true);
  shell.clipboard = "\nx";
  PasteText(*ed);
  EXPECT_EQ(ed->page.currentPage, 2);
  EXPECT_EQ(ed->page.pageStart, 401);
  EXPECT_EQ(Cells(*ed), Repeat(kA, 400) + kNl + "x\0"s + kKan);
}

TEST(GoToBlockMark, PutsTheCaretOnTheMarkedCell) {
  const struct Case {
    const char* what;
    bool end;
    TextPos mark;
    std::int32_t page;
    int line, cell;
  } cases[] = {
      {"an end on the last cell of a page", true, 399, 1, 19, 19},
      {"a begin on the first cell of a page", false, 400, 2, 0, 0},
      {"a begin inside a later page", false, 845, 3, 2, 5},
      {"an end on the text's last cell", true, 899, 3, 4, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = WithText(shell, Repeat(kA, 900), 5, 5);
    // The other mark goes to the far end of the text, which keeps begin at or before end and makes
    // a jump to the wrong mark visible.
    ed->state.marks = c.end ? BlockMarks{0, c.mark} : BlockMarks{c.mark, 899};
    c.end ? GoToBlockEnd(*ed) : GoToBlockBegin(*ed);
    EXPECT_EQ(ed->page.currentPage, c.page);
    EXPECT_EQ(ed->state.caretLine, c.line);
    EXPECT_EQ(ed->state.caretCell, c.cell);
    // Checks the way back as well: the layout must map the caret's place to the mark it came from.
    EXPECT_EQ(CellTextPos(*ed, c.line, c.cell), c.mark);
    EXPECT_EQ(shell.calls.back(), "MoveEditCaret");
  }
}

TEST(GoToBlockMark, AnUnsetMarkDoesNothing) {
  TestShell shell;
  auto ed = WithText(shell, Repeat(kA, 30), 1, 2);
  GoToBlockBegin(*ed);
  GoToBlockEnd(*ed);
  EXPECT_EQ(ed->state.caretLine, 1);
  EXPECT_EQ(ed->state.caretCell, 2);
  EXPECT_TRUE(shell.calls.empty());
}

// A CR directly followed by LF counts as one line end, a lone CR or LF as one each. Behind "d"
// stand CR, CR LF and LF, so three line ends come out.
TEST(LineEnds, EveryKindBecomesCrLf) {
  EXPECT_EQ(WithCrLfLineEnds("a\nb\r\nc\rd\r\r\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n\r\n");
  EXPECT_EQ(WithCrLfLineEnds(""), "");
}

}  // namespace
}  // namespace rxm::test
