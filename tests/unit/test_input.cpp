/*
 * Checks how typed text, newlines, IME commits and spot input enter the document, on a page small
 * enough to trace by hand: eight lines of four cells. A test lays a text in a SmallGrid, puts the
 * caret on a cell, calls an editor function and compares text and caret with the expected ones.
 * The texts are in the grid notation, where '|' is a newline, '.' a fill cell and '_' a full-width
 * space. What the editor asked of its surroundings (message boxes, repaints, caret moves) is read
 * back from the recording shell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SmallGrid.h"
#include "core/Cp932.h"
#include "editor/Input.h"
#include "editor/Paging.h"
#include "editor/RepaintStrips.h"

namespace rxm::test {
namespace {

// The exact wording of two message boxes: the buffer is full and takes no more text, and the input
// was too long, so the excess was cut off.
constexpr char kBufferFullText[] = "バッファがいっぱいで、これ以上テキストを拡張できません。";
constexpr char kCutText[] = "一度に入力できる長さを超えたため、超えた部分を切り捨てました。";

// Thirty-two cells and no newline, so the text ends exactly where page 1 does and page 2 is empty.
const std::string kFullPage = Letters('a', SmallGrid::kPage);

// Text typed at a caret, and where text and caret end.
struct TypeCase {
  const char* what;
  std::string text;
  int page, line, cell;  // the caret
  std::string typed;     // in the grid notation
  std::string after;
  int endPage, endLine, endCell;
};

// Line and cell count from the top of the page shown, so the page is chosen before the caret is
// set. The checks at the end hold for all typing that fits, even for empty input, which also
// clears the saved flag.
void RunTyping(const std::vector<TypeCase>& cases, bool freeCursorFill = true) {
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.ed->settings.freeCursorFill = freeCursorFill;
    g.GoToPage(c.page);
    g.Caret(c.line, c.cell);
    InsertInputText(*g.ed, GridCells(c.typed));
    EXPECT_EQ(g.Text(), c.after);
    EXPECT_EQ(g.Page(), c.endPage);
    EXPECT_EQ(g.Line(), c.endLine);
    EXPECT_EQ(g.Cell(), c.endCell);
    EXPECT_FALSE(g.ed->state.documentSaved);
    // lastPos is the index of the last cell, so the count of cells is one more.
    EXPECT_EQ(g.shell.cellsInUse, g.ed->state.lastPos + 1);
    EXPECT_EQ(g.shell.calls.back(), "MoveEditCaret");
    EXPECT_TRUE(g.shell.boxes.empty());
    EXPECT_TRUE(g.ed->settings.downKeyType) << "the walk gives DownKeyType back";
  }
}

TEST(InsertInputText, InsideTheText) {
  RunTyping({
      {"two characters into an empty document", "", 1, 0, 0, "xy", "xy", 1, 0, 2},
      {"in the middle of a line", "ac", 1, 0, 1, "b", "abc", 1, 0, 2},
      {"in front of a closing newline", "ab|", 1, 0, 2, "x", "abx|", 1, 0, 3},
      {"below a full line: the text starts the next line", "abcdef", 1, 0, 4, "x", "abcdxef", 1, 1, 1},
      {"onto the newline attached below a full line", "abcd|e", 1, 0, 4, "x", "abcdx|e", 1, 1, 1},
      {"the walk crosses to the next page", Letters('a', 31), 1, 7, 3, "xy", Letters('a', 31) + "xy", 2, 0, 1},
  });
}

TEST(InsertInputText, FreeCaretBeyondALinesText) {
  RunTyping({
      {"behind a closing newline: fill cells in front of it", "a|", 1, 0, 3, "x", "a..x|", 1, 0, 4},
      {"behind an open last line", "ab", 1, 0, 3, "x", "ab.x", 1, 1, 0},
      {"two lines beyond the text: newlines, a fill cell, the text", "ab", 1, 2, 1, "x", "ab||.x", 1, 2, 2},
      {"beyond a closed line", "ab|", 1, 2, 2, "x", "ab||..x", 1, 2, 3},
      {"empty document, free caret", "", 1, 1, 1, "x", "|.x", 1, 1, 2},
      {"empty page after an exactly full one, top cell: no newline", kFullPage, 2, 0, 0, "x", kFullPage + "x", 2, 0, 1},
      {"empty page after an exactly full one, second line", kFullPage, 2, 1, 0, "x", kFullPage + "||x", 2, 1, 1},
  });
  RunTyping({{"FreeCursorFill off: full-width spaces", "a|", 1, 0, 3, "x", "a__x|", 1, 0, 4}}, false);
}

TEST(InsertInputText, EmptyInputOnlyMakesTheCaretPositionReal) {
  RunTyping({
      {"inside the text nothing changes but the saved flag", "abc", 1, 0, 1, "", "abc", 1, 0, 1},
      {"beyond a line the fill cells are made", "a|", 1, 0, 3, "", "a..|", 1, 0, 3},
      {"below a full line the caret steps onto the next line", "abcdef", 1, 0, 4, "", "abcdef", 1, 1, 0},
  });
}

// The size is in bytes, two to a cell. "abc" leaves one cell free, so two more are refused as a
// whole: text, caret and saved flag stay as they were.
TEST(InsertInputText, FullBufferRefusesAndChangesNothing) {
  SmallGrid g("abc", 8);  // room for four cells
  g.Caret(0, 1);
  InsertInputText(*g.ed, GridCells("xy"));
  EXPECT_EQ(g.Text(), "abc");
  EXPECT_EQ(g.shell.Texts(), std::vector<std::string>{kBufferFullText});
  EXPECT_TRUE(g.ed->state.documentSaved);
  EXPECT_EQ(g.Cell(), 1);

  // The fill cells count too: three more cells do not fit.
  SmallGrid h("a|", 8);
  h.Caret(0, 3);
  InsertInputText(*h.ed, GridCells("x"));
  EXPECT_EQ(h.Text(), "a|");
  EXPECT_EQ(h.shell.Texts(), std::vector<std::string>{kBufferFullText});
}

// Appending at the text's end stops at the first cell that does not fit; what was appended stays.
TEST(InsertInputText, FullBufferWhileClosingTheTextKeepsWhatWasAppended) {
  SmallGrid g("ab", 8);
  g.Caret(3, 0);
  InsertInputText(*g.ed, GridCells("x"));
  EXPECT_EQ(g.Text(), "ab||");
  EXPECT_EQ(g.shell.Texts(), std::vector<std::string>{kBufferFullText});
}

// One insertion takes at most 2,047 bytes, and fill and text together 1,024: longer input is cut at a
// whole character and the writer is told, never written past the areas.
TEST(InsertInputText, LongInputIsCutAtACharacterAndTold) {
  struct Case {
    const char* what;
    std::string text;
    int line, cell;
    std::string typed;
    std::size_t limit;
    TextPos lastPos;  // afterwards
  };
  // Limits count bytes, lastPos counts cells from 0. 2,047 bytes hold 1,023 two-byte characters,
  // so lastPos is 1022; a one-byte A in front uses the odd byte and gets a cell of its own, so
  // 1023. With fill cells the limit is 1,024: two of them take 4 bytes, and the other 1,020 hold
  // 510 characters.
  const std::string thousandFull = Letters('x', 1500);  // 3,000 bytes
  const Case cases[] = {
      {"input area: 1,023 whole characters of 3,000 bytes", "", 0, 0, GridCells(thousandFull), kInputTextLimit, 1022},
      {"a half-width byte first: the cut still falls between characters", "", 0, 0, "A" + GridCells(thousandFull),
       kInputTextLimit, 1023},
      {"fill area: two fill cells leave room for 510 characters", "a|", 0, 3, GridCells(thousandFull), kInputTextLimit,
       1 + 2 + 510},
      {"a caller's smaller limit", "", 0, 0, GridCells(Letters('x', 200)), kSpotInputLimit, 126},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The buffer is made far larger than the input, so that the length limit does the cutting and
    // not a full buffer.
    SmallGrid g(c.text, 1 << 20);
    g.Caret(c.line, c.cell);
    InsertInputText(*g.ed, c.typed, c.limit);
    EXPECT_EQ(g.ed->state.lastPos, c.lastPos);
    EXPECT_EQ(g.shell.Texts(), std::vector<std::string>{kCutText});
    EXPECT_EQ(g.shell.boxes.front().style, BoxStyle::Warning);
    // Every cell is whole: no lead byte stands alone.
    for (TextPos p = 0; p <= g.ed->state.lastPos; ++p) {
      const std::uint8_t first = g.ed->text.bytes[2 * static_cast<std::size_t>(p)];
      // A Shift-JIS trail byte is 0x40 or above. A character cut in half would leave its lead byte
      // with something lower, such as a zero fill byte.
      if (IsLeadByte(first)) {
        EXPECT_GE(g.ed->text.bytes[2 * static_cast<std::size_t>(p) + 1], 0x40);
      }
    }
  }
}

TEST(InsertInputText, RepaintsOnlyTheChangedStrip) {
  struct Case {
    const char* what;
    std::string text;
    int line, cell;
    int last;  // the strip ends at this line; -1 the page's last line
  };
  const Case cases[] = {
      {"a short line that stays short", "ab|cd|e", 1, 1, 1},
      {"a full line spills into the lines after", "abcdefgh|x", 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.Caret(c.line, c.cell);
    InsertInputText(*g.ed, GridCells("z"));
    const PixelRect want = LineStrip(*g.ed, c.line, c.last < 0 ? SmallGrid::kLines - 1 : c.last, false);
    // Lines stand side by side, so a strip is known by its left and right edges. Rectangles that
    // start lower or are a pixel wide are not counted as strips.
    std::vector<PixelRect> strips;
    for (const PixelRect& r : g.shell.invalidated)
      if (r.top == 0 && r.right - r.left > 1) strips.push_back(r);
    ASSERT_FALSE(strips.empty());
    EXPECT_EQ(strips.back().left, want.left);
    EXPECT_EQ(strips.back().right, want.right);
    EXPECT_EQ(g.shell.wholePageInvalidations, 0);
  }
}

struct NewlineCase {
  const char* what;
  std::string text;
  int page, line, cell;
  std::string after;
  int endPage, endLine, endCell;
  // Shows which page an attached newline belongs to: at the top of page 2 the caret does not move,
  // but page 2 now starts at cell 33, not 32.
  TextPos pageStart;  // of the page the caret ends on
};

TEST(InsertNewline, BreaksTheLineAtTheCaret) {
  const NewlineCase cases[] = {
      {"in the middle of a line", "abcd", 1, 0, 2, "ab|cd", 1, 1, 0, 0},
      {"behind a closing newline: fill cells first", "a|b", 1, 0, 3, "a..||b", 1, 1, 0, 0},
      {"top of a line after an exactly full line: attached, the caret stays", "abcdef", 1, 1, 0, "abcd|ef", 1, 1, 0, 0},
      {"top of page 2 after a full page: attached to page 1, page 2 starts as before", kFullPage + "bc", 2, 0, 0,
       kFullPage + "|bc", 2, 0, 0, SmallGrid::kPage + 1},
      {"last line of a page with text after it: the next page", Letters('a', 34), 1, 7, 2,
       Letters('a', 30) + "|" + Letters('a', 4), 2, 0, 0, 31},
      {"beyond the text", "ab", 1, 2, 1, "ab||.|", 1, 3, 0, 0},
      {"empty document", "", 1, 0, 0, "|", 1, 1, 0, 0},
  };
  for (const NewlineCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.GoToPage(c.page);
    g.Caret(c.line, c.cell);
    InsertNewline(*g.ed);
    EXPECT_EQ(g.Text(), c.after);
    EXPECT_EQ(g.Page(), c.endPage);
    EXPECT_EQ(g.Line(), c.endLine);
    EXPECT_EQ(g.Cell(), c.endCell);
    EXPECT_EQ(g.ed->page.pageStart, c.pageStart);
    EXPECT_FALSE(g.ed->state.documentSaved);
  }
}

TEST(InsertNewline, FullBuffer) {
  SmallGrid g("abcd", 8);
  g.Caret(0, 2);
  InsertNewline(*g.ed);
  EXPECT_EQ(g.Text(), "abcd");
  EXPECT_EQ(g.shell.Texts(), std::vector<std::string>{kBufferFullText});
}

TEST(ImeReport, CommittedStringGoesInAtTheCaret) {
  SmallGrid g("");
  ImeReport(*g.ed, ImeReportKind::String, Utf8ToCp932("日本語"));
  ASSERT_EQ(g.ed->state.lastPos, 2);
  // Word takes the cell's first byte as the low one, so the bytes 93 FA read as 0xFA93.
  EXPECT_EQ(g.ed->text.Word(0), 0xFA93);  // 日 0x93FA
  EXPECT_EQ(g.ed->text.Word(1), 0x7B96);  // 本 0x967B
  EXPECT_EQ(g.ed->text.Word(2), 0xEA8C);  // 語 0x8CEA
  EXPECT_EQ(g.Cell(), 3);
  // The commit leaves its line and page behind, for a later report to repaint.
  EXPECT_TRUE(g.ed->input.imeRepaintPending);
  EXPECT_EQ(g.ed->input.imeRepaintLine, 0);
  EXPECT_EQ(g.ed->input.imeRepaintPage, 1);
  EXPECT_TRUE(g.shell.boxes.empty());
}

TEST(ImeReport, CommitWhileAMessageBoxIsOpenIsDropped) {
  SmallGrid g("ab");
  g.ed->process.messageBoxOpen = true;
  ImeReport(*g.ed, ImeReportKind::String, Utf8ToCp932("日"));
  EXPECT_EQ(g.Text(), "ab");
  EXPECT_FALSE(g.ed->input.imeRepaintPending);
  EXPECT_TRUE(g.ed->state.documentSaved);
}

// A character code page 932 lacks is stored as 〓, and the writer learns which ones, once per insertion.
TEST(ImeReport, CharactersWithoutAShiftJisFormAreNamed) {
  SmallGrid g("");
  ImeReport(*g.ed, ImeReportKind::String, Utf8ToCp932("a😀b😀߷"));
  ASSERT_EQ(g.ed->state.lastPos, 4);  // a and its fill byte, 〓, b and its fill byte, 〓, 〓
  ASSERT_EQ(g.shell.boxes.size(), 1u);
  EXPECT_EQ(g.shell.boxes[0].style, BoxStyle::Information);
  EXPECT_EQ(g.shell.boxes[0].text, "次の文字はシフトJISにないため、「〓」に置き換えました。\r\r😀 U+1F600　߷ U+07F7");
  // Three cells were replaced, but the box names two characters, as the repeated one is listed
  // once.
  int geta = 0;
  for (TextPos p = 0; p <= g.ed->state.lastPos; ++p) geta += g.ed->text.Word(p) == 0xAC81;
  EXPECT_EQ(geta, 3);

  // Many of them: the first 16 are named, the rest counted.
  SmallGrid h("");
  std::string many;
  // Twenty different characters, U+1F600 to U+1F613, which differ in the last UTF-8 byte alone.
  // The sixteenth is U+1F60F, so four are left to count.
  for (char32_t c = U'😀'; c < U'😀' + 20; ++c) {
    many += "\xF0\x9F\x98";
    many += static_cast<char>(0x80 + (c - U'😀'));
  }
  ImeReport(*h.ed, ImeReportKind::String, Utf8ToCp932(many));
  ASSERT_EQ(h.shell.boxes.size(), 1u);
  EXPECT_TRUE(h.shell.boxes[0].text.ends_with("😏 U+1F60F　ほか4種類")) << h.shell.boxes[0].text;
  EXPECT_EQ(h.ed->state.lastPos, 19);
}

TEST(ImeReport, TheLineOfACommitIsRepaintedWhenTheConversionChangesOrCloses) {
  SmallGrid g("ab|cd|");
  g.Caret(1, 2);
  ImeReport(*g.ed, ImeReportKind::String, Utf8ToCp932("日"));
  // Cleared so that the first strip found below comes from the next report and not from the
  // commit.
  g.shell.invalidated.clear();
  ImeReport(*g.ed, ImeReportKind::ChangeConvert);
  EXPECT_FALSE(g.ed->input.imeRepaintPending);
  ASSERT_FALSE(g.shell.invalidated.empty());
  const PixelRect want = LineStrip(*g.ed, 1, 1, true);
  EXPECT_EQ(g.shell.invalidated.front().left, want.left);
  EXPECT_EQ(g.shell.invalidated.front().right, want.right);
  EXPECT_EQ(g.shell.calls.back(), "PlaceImeWindow");

  // Nothing pending: a close repaints the whole window.
  const int whole = g.shell.wholePageInvalidations;
  ImeReport(*g.ed, ImeReportKind::CloseConvert);
  EXPECT_EQ(g.shell.wholePageInvalidations, whole + 1);
  EXPECT_FALSE(g.ed->input.converting);
}

// The remembered line is on page 1 and page 2 is shown, so the close drops the pending repaint and
// asks for neither a strip nor the whole window.
TEST(ImeReport, NoRepaintOfTheRememberedLineOnAnotherPage) {
  SmallGrid g(kFullPage + "ab");
  g.Caret(0, 0);
  ImeReport(*g.ed, ImeReportKind::String, Utf8ToCp932("日"));
  PageForward(*g.ed, false);
  g.shell.invalidated.clear();
  const int whole = g.shell.wholePageInvalidations;
  ImeReport(*g.ed, ImeReportKind::CloseConvert);
  EXPECT_FALSE(g.ed->input.imeRepaintPending);
  EXPECT_TRUE(g.shell.invalidated.empty());
  EXPECT_EQ(g.shell.wholePageInvalidations, whole);
}

TEST(SpotInput, EnterInsertsTheLineOrANewline) {
  SmallGrid g("ab");
  g.Caret(0, 1);
  SpotInputOpened(*g.ed);
  EXPECT_TRUE(g.ed->input.spotInputActive);
  SpotInputEnter(*g.ed, Utf8ToCp932("Ｘ"));
  EXPECT_EQ(g.Text(), "axb");
  EXPECT_EQ(g.Cell(), 2);
  // An empty line means Enter alone and breaks the text at the caret.
  SpotInputEnter(*g.ed, Cp932Result{});
  EXPECT_EQ(g.Text(), "ax|b");
  EXPECT_EQ(g.Line(), 1);
  EXPECT_EQ(g.Cell(), 0);
  EXPECT_EQ(g.shell.calls.back(), "MoveEditCaret");
  SpotInputClosed(*g.ed);
  EXPECT_FALSE(g.ed->input.spotInputActive);
}

}  // namespace
}  // namespace rxm::test
