/*
 * Exercises search and replace from the strings typed in the dialog to the changed text.
 * AcceptSearchTexts checks the strings and packs them into two-byte cells, FindForward and
 * FindBackward scan for them, FindNext moves the caret to a match, and StartSearch and
 * StartReplace run the whole dialogue. Most tests use a small grid of 8 lines with 4 cells each,
 * so page 2 normally starts at cell 32. The shell plays back queued dialog results and bar answers
 * and records the matches, carets and messages shown, which the tests then compare.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SmallGrid.h"
#include "app/Commands.h"
#include "core/Cp932.h"
#include "editor/Undo.h"
#include "search/CellMatch.h"
#include "search/Search.h"
#include "search/SearchTexts.h"

namespace rxm::test {
namespace {

constexpr char kTooShort[] = "検索文字列は、２バイト以上必要です。";
constexpr char kSearchNotFound[] = "検索文字列は、見つかりませんでした。";
// Replace has two messages for a miss: this one when the very first find fails, kNoFurther once a
// match has been offered.
constexpr char kReplaceNotFound[] = "置き換え前の文字列が、見つかりませんでした。";
constexpr char kNoFurther[] = "次の置き換え前の文字列は、見つかりませんでした。";
constexpr char kNoSpace[] = "テキストバッファに、置き換えるスペースがありませんでした。";

// The writer's typing of a notation: the full-width letters as the boxes hold them.
std::string Typed(std::string_view notation) { return Cp932ToUtf8(GridCells(notation)); }

// The letters become full-width, so a pattern "a" is one whole cell of two bytes and passes the
// two-byte minimum. Tests that need half-width letters fill SearchTexts directly instead.
SearchTexts Texts(std::string_view pattern, std::string_view replacement = {}, bool forward = true) {
  return {Typed(pattern), Typed(replacement), forward};
}

// A small grid whose bars record its match and caret.
struct SearchGrid : SmallGrid {
  // The capacity counts bytes, two for each cell: 16 leaves room for 8 cells.
  explicit SearchGrid(std::string_view notation, std::int32_t capacity = 65536) : SmallGrid(notation, capacity) {
    // The shell only borrows the editor, which the base class has already created at this point.
    // It needs it to note the match and the caret at the moment a bar is shown.
    shell.searched = ed.get();
  }
  // The strings taken as the dialog's OK takes them.
  void Accept(const SearchTexts& t, bool replace = false) {
    // A failed ASSERT returns from this helper only, so the calling test would still run on with
    // the old strings.
    ASSERT_EQ(AcceptSearchTexts(*ed, t, replace), SearchVerdict::Accepted);
  }
};

TEST(FindNext, StartsBesideTheCaretAndNeverWraps) {
  const struct Case {
    const char* what;
    std::string text;
    int line, cell;  // the caret; a line from 8 on stands on page 2
    const char* pattern;
    bool forward;
    TextPos found;
    int page, foundLine, foundCell;  // where the caret then stands
  } cases[] = {
      {"forward from the first cell skips a match there", "abab", 0, 0, "a", true, 2, 1, 0, 2},
      {"backward from the first cell finds nothing", "abab", 0, 0, "a", false, kNoPos, 1, 0, 0},
      {"forward from the last cell finds nothing", "abca", 0, 3, "a", true, kNoPos, 1, 0, 3},
      {"backward from below the end: a 3-cell match ending on the last cell", "xxabc", 1, 1, "abc", false, 2, 1, 0, 2},
      {"backward from an empty line behind the text", "xxabc", 2, 0, "abc", false, 2, 1, 0, 2},
      {"forward from below a line's text: from its last cell on", "ab|ab", 0, 3, "ab", true, 3, 1, 1, 0},
      {"backward from below a line's text: from behind it", "ab|ab", 1, 3, "a", false, 3, 1, 1, 0},
      {"forward onto a later page", Letters('x', 37) + "zx", 0, 0, "z", true, 37, 2, 1, 1},
      {"backward onto an earlier page", "xz" + Letters('x', 40), 10, 2, "z", false, 1, 1, 0, 1},
      {"forward: only a match behind the caret", "zxxxxx", 1, 0, "z", true, kNoPos, 1, 1, 0},
      {"backward: only a match ahead of the caret", "xxxxxz", 0, 2, "z", false, kNoPos, 1, 0, 2},
      {"across a line's end", "xxxab", 0, 0, "ab", true, 3, 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchGrid g(c.text);
    if (c.line >= SmallGrid::kLines) g.GoToPage(2);
    const int onPage = c.line % SmallGrid::kLines;
    g.Caret(onPage, c.cell);
    g.Accept(Texts(c.pattern, {}, c.forward));
    const int pageBefore = g.Page();
    const int repaints = g.shell.wholePageInvalidations;
    EXPECT_EQ(FindNext(*g.ed), c.found);
    // A miss must leave no trace: same page, same caret, no repaint, and no match that would be
    // drawn as found.
    if (c.found == kNoPos) {
      EXPECT_EQ(g.Page(), pageBefore);
      EXPECT_EQ(g.Line(), onPage);
      EXPECT_EQ(g.Cell(), c.cell);
      EXPECT_EQ(g.shell.wholePageInvalidations, repaints);
      EXPECT_EQ(g.ed->searchMatch.start, kNoPos);
      continue;
    }
    EXPECT_EQ(g.Page(), c.page);
    EXPECT_EQ(g.Line(), c.foundLine);
    EXPECT_EQ(g.Cell(), c.foundCell);
    EXPECT_EQ(g.ed->searchMatch.start, c.found);
    // Each pattern letter is full-width here, so the number of characters is also the number of
    // cells.
    EXPECT_EQ(g.ed->searchMatch.length, static_cast<std::int16_t>(std::string_view(c.pattern).size()));
    EXPECT_GT(g.shell.wholePageInvalidations, repaints);
    EXPECT_EQ(g.shell.calls.back(), "MoveEditCaret");
    EXPECT_TRUE(g.ed->settings.downKeyType);  // the walk's own setting is put back
  }
}

// A pattern's odd last letter leaves a fill byte that is not compared, so "いa" compares three
// bytes and matches い followed by the cell (a,b). A fill byte further inside does count: "bう"
// packs to (b, fill) and う, which the text does not hold.
TEST(FindNext, ComparesCellsAndTheLastHalfCellLoosely) {
  // あ い (a,b) う, the two letters half-width in one cell.
  const std::string text =
      "\x82\xA0\x82\xA2"
      "ab"
      "\x82\xA4";
  const struct Case {
    const char* pattern;  // UTF-8
    TextPos found;
  } cases[] = {
      {"ab", 2},                    // the pair as one cell
      {"aい", kNoPos},              // packs to (a, fill) and い
      {"いab", 1},     {"いa", 1},  // a last cell of one half-width letter matches a cell that begins with it
      {"いb", kNoPos}, {"bう", kNoPos}, {"abう", 2}, {"ｂｕ", kNoPos},  // no folding of full-width and half-width forms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    SetText(*ed, text);
    ASSERT_EQ(AcceptSearchTexts(*ed, {c.pattern, {}, true}, false), SearchVerdict::Accepted);
    const CellPattern p{ed->search.pattern.data(), ed->search.compareBytes, ed->search.PatternCells()};
    // The last argument is the last start at which the whole pattern still fits. The text's last
    // position is 3, so a two-cell pattern may start at 2 at the latest, and one more would read
    // past the text.
    EXPECT_EQ(FindForward(ed->text.bytes.get(), p, 0, ed->state.lastPos - p.cells + 1), c.found);
    EXPECT_EQ(FindBackward(ed->text.bytes.get(), p, ed->state.lastPos - p.cells + 1), c.found);
  }
}

// The scan steps by whole cells. The bytes a and b also stand side by side across cells 0 and 1,
// but no cell begins there, so only cell 2 matches.
TEST(FindNext, TwoHalfWidthLettersMatchOnlyAsOneCell) {
  TestShell shell;
  auto ed = MakeEditor(shell, 4096);
  SetText(*ed, std::string("xa") + "bx" + "ab");  // "ab" across two cells, then as one
  ASSERT_EQ(AcceptSearchTexts(*ed, {"ab", {}, true}, false), SearchVerdict::Accepted);
  const CellPattern p{ed->search.pattern.data(), ed->search.compareBytes, ed->search.PatternCells()};
  EXPECT_EQ(FindForward(ed->text.bytes.get(), p, 0, 2), 2);
  // The upper bound is itself a permitted start: with 2 the match is found, with 1 it is just out
  // of reach.
  EXPECT_EQ(FindForward(ed->text.bytes.get(), p, 0, 1), kNoPos);
}

TEST(CellMatch, ChunkedScansFindTheSameCellAsOneByOne) {
  // Matches at every distance from the scan's start and end, across the chunks the scan takes at once.
  for (int length : {1, 31, 32, 33, 64, 95, 200}) {
    // For short lengths some of these distances coincide or fall outside the text; the check below
    // drops the latter, such as -1 for a single cell.
    for (int at : {0, 1, length / 2, length - 2, length - 1}) {
      if (at < 0 || at >= length) continue;
      std::string text;
      // Both characters share their first byte, 0x82, so a scan that compared only that byte would
      // stop at the wrong cell.
      for (int i = 0; i < length; ++i) text += i == at ? "\x82\xA2" : "\x82\xA0";
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
      const std::uint8_t pat[] = {0x82, 0xA2};
      const CellPattern p{pat, 2, 1};
      SCOPED_TRACE(std::to_string(length) + " cells, match at " + std::to_string(at));
      EXPECT_EQ(FindForward(bytes, p, 0, length - 1), at);
      EXPECT_EQ(FindBackward(bytes, p, length - 1), at);
      // With the match on the last cell this range starts behind its own end, and with the match
      // on cell 0 the backward scan gets -1. Both must count as empty ranges and not read outside
      // the text.
      EXPECT_EQ(FindForward(bytes, p, at + 1, length - 1), kNoPos);
      EXPECT_EQ(FindBackward(bytes, p, at - 1), kNoPos);
    }
  }
}

// Lengths are counted in Shift-JIS bytes, not characters or UTF-8 bytes: ｱ is one byte and too
// short, while 128 full-width characters make 256 bytes, one over the limit. A character without a
// Shift-JIS form refuses a pattern, which could never match, but in a replacement it becomes 〓 and
// the strings are still accepted.
TEST(AcceptSearchTexts, RefusesWhatCanNeverMatchOrIsTooLong) {
  const std::string long255(255, 'x');
  std::string fullWidth128;
  for (int i = 0; i < 128; ++i) fullWidth128 += "あ";
  const struct Case {
    const char* what;
    std::string pattern, replacement;
    bool replace;
    SearchVerdict verdict;
    std::string box;  // the message, empty for none
  } cases[] = {
      {"one half-width letter", "a", "", false, SearchVerdict::RefusePattern, kTooShort},
      {"an empty box", "", "", false, SearchVerdict::RefusePattern, kTooShort},
      {"one half-width kana: one byte", "ｱ", "", false, SearchVerdict::RefusePattern, kTooShort},
      {"one full-width letter", "Ａ", "", false, SearchVerdict::Accepted, ""},
      {"two half-width letters", "ab", "", false, SearchVerdict::Accepted, ""},
      {"a character without a form", "a😀", "", false, SearchVerdict::RefusePattern,
       "次の文字はシフトJISにないため、検索できません。\r\r😀"},
      {"a look-alike folds to its form", "〜x", "", false, SearchVerdict::Accepted, ""},
      {"255 bytes", long255, "", false, SearchVerdict::Accepted, ""},
      {"256 bytes", long255 + "x", "", false, SearchVerdict::RefusePattern,
       "検索文字列は、２５５バイト以内にしてください。"},
      {"128 full-width characters", fullWidth128, "", false, SearchVerdict::RefusePattern,
       "検索文字列は、２５５バイト以内にしてください。"},
      {"a replacement of 256 bytes", "ab", long255 + "y", true, SearchVerdict::RefuseReplacement,
       "置き換え後の文字列は、２５５バイト以内にしてください。"},
      {"an empty replacement", "ab", "", true, SearchVerdict::Accepted, ""},
      {"a replacement without a form becomes 〓 with the notice", "ab", "x😀", true, SearchVerdict::Accepted,
       "次の文字はシフトJISにないため、「〓」に置き換えました。\r\r😀 U+1F600"},
      {"a long replacement is not looked at in search mode", "ab", long255 + "y", false, SearchVerdict::Accepted, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    // Recognisable old strings, so that a refusal which had already overwritten them would show.
    ed->search.pattern = {'q', 'q'};
    ed->search.compareBytes = 2;
    // The direction passed is backward while the editor starts out forward, so the flag shows
    // whether the new settings were taken.
    EXPECT_EQ(AcceptSearchTexts(*ed, {c.pattern, c.replacement, false}, c.replace), c.verdict);
    if (c.box.empty()) {
      EXPECT_TRUE(shell.boxes.empty());
    } else {
      ASSERT_EQ(shell.boxes.size(), 1u);
      EXPECT_EQ(shell.boxes[0].text, c.box);
      EXPECT_EQ(shell.boxes[0].style, BoxStyle::Information);
    }
    if (c.verdict != SearchVerdict::Accepted) {
      EXPECT_EQ(ed->search.pattern, (std::vector<std::uint8_t>{'q', 'q'}));  // the old strings stay
      EXPECT_TRUE(ed->search.forward);
    } else {
      EXPECT_FALSE(ed->search.forward);
    }
  }
}

// A full-width character never straddles two cells: in "aい" the a gets a fill byte and い starts
// the next cell. compareBytes leaves out only a fill byte at the very end, so "abc" gives 4 bytes
// of cells but compares 3. The expected strings need explicit lengths because of their zero bytes,
// and A2 and a stand in separate literals because a is a hex digit and would be read into the
// escape.
TEST(AcceptSearchTexts, PacksBothStringsAndTheComparingLength) {
  const struct Case {
    const char* pattern;
    const char* replacement;
    std::string cells;
    std::size_t compareBytes;
    std::string replacementCells;
  } cases[] = {
      {"ab", "", "ab", 2, ""},
      {"abc", "x", std::string("abc\0", 4), 3, std::string("x\0", 2)},
      {"aい", "いa", std::string("a\0\x82\xA2", 4), 4,
       std::string("\x82\xA2"
                   "a\0",
                   4)},
      {"いa", "😀",
       std::string("\x82\xA2"
                   "a\0",
                   4),
       3, "\x81\xAC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    ASSERT_EQ(AcceptSearchTexts(*ed, {c.pattern, c.replacement, true}, true), SearchVerdict::Accepted);
    EXPECT_EQ(std::string(ed->search.pattern.begin(), ed->search.pattern.end()), c.cells);
    EXPECT_EQ(ed->search.compareBytes, c.compareBytes);
    EXPECT_EQ(std::string(ed->search.replacement.begin(), ed->search.replacement.end()), c.replacementCells);
  }
}

// The leading z keeps the first match off the caret's cell, where the search would skip it. After
// a replacement the next find starts one cell behind the replacement's first cell, so a growing
// "aa" is matched again inside itself at 2 and then 3, and only Exit ends it. After a deletion it
// starts on the cell that moved up, so "zaaq" offers position 1 twice.
TEST(StartReplace, ReplacesConfirmedMatchesAndTheMarksFollow) {
  const struct Case {
    const char* what;
    std::string text;
    const char* pattern;
    const char* replacement;
    std::vector<ReplaceAnswer> answers;
    std::string result;
    std::vector<TextPos> offered;  // each match the bar showed
    const char* lastBox;
    TextPos markedCell;  // the cell the block marks and a bookmark stand on before ("q")
    TextPos markedAfter;
  } cases[] = {
      {"an empty replacement deletes each confirmed match, one directly behind the other too",
       "zaaq",
       "a",
       "",
       {ReplaceAnswer::Yes, ReplaceAnswer::Yes},
       "zq",
       {1, 1},
       kNoFurther,
       3,
       1},
      {"No leaves a match, the next one is offered",
       "zaxaq",
       "a",
       "",
       {ReplaceAnswer::No, ReplaceAnswer::Yes},
       "zaxq",
       {1, 3},
       kNoFurther,
       4,
       3},
      {"a growing replacement: the next find lands inside it",
       "zaq",
       "a",
       "aa",
       {ReplaceAnswer::Yes, ReplaceAnswer::Yes, ReplaceAnswer::Exit},
       "zaaaq",
       {1, 2, 3},
       nullptr,
       2,
       4},
      {"Exit stops at once", "zaaq", "a", "b", {ReplaceAnswer::Exit}, "zaaq", {1}, nullptr, 3, 3},
      {"a shrinking replacement", "zabq", "ab", "c", {ReplaceAnswer::Yes}, "zcq", {1}, kNoFurther, 3, 2},
      {"a match across a page's end",
       "z" + Letters('x', 30) + "abq",
       "ab",
       "",
       {ReplaceAnswer::Yes},
       "z" + Letters('x', 30) + "q",
       {31},
       kNoFurther,
       33,
       31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchGrid g(c.text);
    // Both block marks and the bookmark start on the same cell behind the matches, so each has to
    // shift by the same total: two deleted cells take 3 to 1.
    g.ed->state.marks = {c.markedCell, c.markedCell};
    g.ed->bookmarks.slots[0] = c.markedCell;
    g.ed->bookmarks.lastBookmark = 0;
    g.shell.searchOks.push_back(Texts(c.pattern, c.replacement));
    g.shell.replaceAnswers.assign(c.answers.begin(), c.answers.end());
    StartReplace(*g.ed);
    EXPECT_EQ(g.Text(), c.result);
    std::vector<TextPos> offered;
    for (const SearchMatch& m : g.shell.barMatches) {
      EXPECT_EQ(m.mode, SearchMode::Replace);
      offered.push_back(m.start);
    }
    EXPECT_EQ(offered, c.offered);
    // Exit ends the run without a message; running out of matches is always reported in this
    // table.
    if (c.lastBox) {
      EXPECT_EQ(g.shell.Texts(), std::vector<std::string>{c.lastBox});
    } else {
      EXPECT_TRUE(g.shell.boxes.empty());
    }
    EXPECT_EQ(g.ed->state.marks.begin, c.markedAfter);
    EXPECT_EQ(g.ed->state.marks.end, c.markedAfter);
    EXPECT_EQ(g.ed->bookmarks.slots[0], c.markedAfter);
    const bool changed = c.text != c.result;
    // Offering a match does not count as a change. Only a text that really differs makes the
    // document unsaved and updates the count of cells in use.
    EXPECT_EQ(g.ed->state.documentSaved, !changed);
    if (changed) {
      EXPECT_EQ(g.shell.cellsInUse, static_cast<std::int32_t>(c.result.size()));
    }
    EXPECT_EQ(g.ed->searchMatch.mode, SearchMode::None);
  }
}

// The next find normally skips the caret's cell, so after a deletion the caret cannot simply stay
// where the match was, or the second a would be passed over.
TEST(StartReplace, AMatchReplacedByNothingLeavesTheCaretOnTheCellThatFollowed) {
  SearchGrid g("zaab");
  g.shell.searchOks.push_back(Texts("a", ""));
  g.shell.replaceAnswers = {ReplaceAnswer::Yes, ReplaceAnswer::No};
  StartReplace(*g.ed);
  // Two bars leave four entries, two for each bar; the last two belong to the second match.
  ASSERT_EQ(g.shell.barCarets.size(), 4u);
  EXPECT_EQ(g.shell.barCarets[2], 0);
  EXPECT_EQ(g.shell.barCarets[3], 1);  // the second a, now where the first stood
  EXPECT_EQ(g.Text(), "zab");
}

// Each confirmed replacement is one undo step, and the bookmark on a replaced cell comes back with it.
TEST(StartReplace, EachConfirmedReplacementIsOneUndoStep) {
  // The first replacement moves the second a, and its bookmark, from 4 to 5. The second replaces
  // that very cell, so undoing it has to bring the bookmark back to 5, and undoing the first
  // returns it to 4.
  SearchGrid g("zabzab");
  g.ed->bookmarks.slots[0] = 4;  // the second a
  g.ed->bookmarks.lastBookmark = 0;
  g.shell.searchOks.push_back(Texts("a", "cc"));
  g.shell.replaceAnswers = {ReplaceAnswer::Yes, ReplaceAnswer::Yes};
  StartReplace(*g.ed);
  ASSERT_EQ(g.Text(), "zccbzccb");
  Undo(*g.ed);
  EXPECT_EQ(g.Text(), "zccbzab");
  EXPECT_EQ(g.ed->bookmarks.slots[0], 5);
  Undo(*g.ed);
  EXPECT_EQ(g.Text(), "zabzab");
  EXPECT_EQ(g.ed->bookmarks.slots[0], 4);
  Redo(*g.ed);
  Redo(*g.ed);
  EXPECT_EQ(g.Text(), "zccbzccb");
}

// "zabcd|" now needs two lines, of four and two cells. Six lines of four follow on page 1, which
// therefore ends after 4 + 2 + 24 = 30 cells. The seventh "xxx|" moves to page 2, and the second
// ab goes from 32 to 34.
TEST(StartReplace, TheNextFindWalksOnFromThePageAsTheReplacementLeftIt) {
  // The replacement breaks line 0, so page 1 ends two cells earlier and page 2 starts at cell 30.
  SearchGrid g("zab|" + std::string("xxx|xxx|xxx|xxx|xxx|xxx|xxx|") + "ab");
  g.shell.searchOks.push_back(Texts("ab", "abcd"));
  g.shell.replaceAnswers = {ReplaceAnswer::Yes, ReplaceAnswer::Exit};
  StartReplace(*g.ed);
  // The page start is noted while each bar is up, so a find that still used the old page table
  // would show 32 here.
  EXPECT_EQ(g.shell.barPageStarts, (std::vector<TextPos>{0, 30}));
  ASSERT_EQ(g.shell.barMatches.size(), 2u);
  EXPECT_EQ(g.shell.barMatches[1].start, 34);
  EXPECT_EQ(g.ed->page.pageStarts[1], 30);
}

// Replacing one cell by two adds one: 8 cells would become 9 and are refused, 7 become 8 and just
// fit. The refusal is a warning and ends the run with the text untouched; in the second case the
// run goes on to offer the a at 2.
TEST(StartReplace, AReplacementThatWouldNotFitIsRefusedAndTheTextStays) {
  const struct Case {
    const char* what;
    const char* text;
    const char* replacement;
    std::vector<ReplaceAnswer> answers;
    const char* result;
    const char* box;
    BoxStyle style;
  } cases[] = {
      {"one cell more than the buffer holds",
       "zaxxxxxx",
       "aa",
       {ReplaceAnswer::Yes},
       "zaxxxxxx",
       kNoSpace,
       BoxStyle::Warning},
      {"exactly as many as it holds",
       "zaxxxxx",
       "aa",
       {ReplaceAnswer::Yes, ReplaceAnswer::No},
       "zaaxxxxx",
       kNoFurther,
       BoxStyle::Information},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchGrid g(c.text, 16);  // 8 cells
    g.shell.searchOks.push_back(Texts("a", c.replacement));
    g.shell.replaceAnswers.assign(c.answers.begin(), c.answers.end());
    StartReplace(*g.ed);
    EXPECT_EQ(g.Text(), c.result);
    ASSERT_FALSE(g.shell.boxes.empty());
    EXPECT_EQ(g.shell.boxes.back().text, c.box);
    EXPECT_EQ(g.shell.boxes.back().style, c.style);
    EXPECT_EQ(g.ed->searchMatch.mode, SearchMode::None);
  }
}

// The two x stand at 1 and 42, the second on page 2, so two Yes answers use up both matches and
// the third find reports the miss.
TEST(StartSearch, EndsWithNoMatchShownAndAFullRepaint) {
  const struct Case {
    const char* what;
    std::vector<std::optional<SearchTexts>> oks;
    std::vector<bool> continues;
    int bars;
    std::vector<std::string> boxes;
  } cases[] = {
      {"cancelled", {std::nullopt}, {}, 0, {}},
      {"nothing found", {Texts("q")}, {}, 0, {kSearchNotFound}},
      {"found, then No", {Texts("x")}, {false}, 1, {}},
      {"found, Yes, found, Yes, nothing further", {Texts("x")}, {true, true}, 2, {kSearchNotFound}},
      {"refused, then taken", {SearchTexts{"a", "", true}, Texts("x")}, {false}, 1, {kTooShort}},
      {"refused, then cancelled", {SearchTexts{"a", "", true}, std::nullopt}, {}, 0, {kTooShort}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SearchGrid g("zx" + Letters('z', 40) + "x");
    g.GoToPage(1);
    g.Caret(0, 0);
    g.shell.searchOks.assign(c.oks.begin(), c.oks.end());
    g.shell.continueAnswers.assign(c.continues.begin(), c.continues.end());
    const int repaints = g.shell.wholePageInvalidations;
    StartSearch(*g.ed);
    // One entry even where the first strings were refused: the dialog stays open and takes the
    // next OK. False stands for search, true for replace.
    EXPECT_EQ(g.shell.searchDialogs, std::vector<bool>{false});
    EXPECT_EQ(g.shell.barMatches.size(), static_cast<std::size_t>(c.bars));
    for (const SearchMatch& m : g.shell.barMatches) EXPECT_EQ(m.mode, SearchMode::Search);
    EXPECT_EQ(g.shell.Texts(), c.boxes);
    EXPECT_EQ(g.ed->searchMatch.mode, SearchMode::None);
    // The repaint is due even after a cancel or a miss, where no match was ever shown.
    EXPECT_GT(g.shell.wholePageInvalidations, repaints);
    EXPECT_EQ(g.shell.calls.back(), "FocusMainWindow");
    EXPECT_TRUE(g.ed->state.documentSaved);
  }
}

// The caret is put on page 2, away from the text's start, so a command that jumped to the start
// before asking would be caught.
TEST(StartSearch, CancelLeavesThePageAndTheCaret) {
  for (const bool replace : {false, true}) {
    SearchGrid g(Letters('x', 50));
    g.GoToPage(2);
    g.Caret(1, 2);
    g.shell.searchOks.push_back(std::nullopt);
    replace ? StartReplace(*g.ed) : StartSearch(*g.ed);
    EXPECT_EQ(g.shell.searchDialogs, std::vector<bool>{replace});
    EXPECT_EQ(g.Page(), 2);
    EXPECT_EQ(g.Line(), 1);
    EXPECT_EQ(g.Cell(), 2);
    EXPECT_EQ(g.ed->searchMatch.mode, SearchMode::None);
    EXPECT_EQ(g.Text(), Letters('x', 50));
  }
}

// No match was offered before, so the message must not speak of a next one.
TEST(StartSearch, ReplaceTellsTheFirstMissApartFromTheLast) {
  SearchGrid g("zxq");
  g.shell.searchOks.push_back(Texts("y", "w"));
  StartReplace(*g.ed);
  EXPECT_EQ(g.shell.Texts(), std::vector<std::string>{kReplaceNotFound});
}

TEST(StartSearch, AnEmptyTextOpensNoDialog) {
  SearchGrid g("");
  RunCommand(*g.ed, Command::Search);
  RunCommand(*g.ed, Command::Replace);
  EXPECT_TRUE(g.shell.searchDialogs.empty());
  EXPECT_TRUE(g.shell.boxes.empty());
}

// No window command may be recorded: the core handles both itself instead of passing them on to
// the shell.
TEST(StartSearch, BothCommandsRunInTheCoreWithTheirMode) {
  SearchGrid g("zx");
  RunCommand(*g.ed, Command::Search);
  RunCommand(*g.ed, Command::Replace);
  EXPECT_EQ(g.shell.searchDialogs, (std::vector<bool>{false, true}));
  EXPECT_TRUE(g.shell.windowCommands.empty());
}

TEST(StartSearch, TheDialogKeepsItsStringsAndDirectionForTheNextRun) {
  SearchGrid g("xzxzx");
  g.Caret(1, 0);
  g.shell.searchOks.push_back(Texts("z", "", false));
  StartSearch(*g.ed);  // backward from cell 4: z at 3
  ASSERT_EQ(g.shell.barMatches.size(), 1u);
  EXPECT_EQ(g.shell.barMatches[0].start, 3);
  EXPECT_FALSE(g.ed->search.forward);
}

}  // namespace
}  // namespace rxm::test
