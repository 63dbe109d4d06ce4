#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SmallGrid.h"
#include "app/Commands.h"
#include "editor/Bookmarks.h"
#include "editor/History.h"
#include "editor/Input.h"
#include "app/KeyDispatch.h"
#include "app/UnsavedChanges.h"
#include "editor/TextPrimitives.h"
#include "editor/Undo.h"
#include "files/Document.h"

namespace rxm::test {
namespace {

// The test compares the box text with this exactly, \r\r included. It says that the undo records
// were erased for lack of memory and that the edit was made all the same.
constexpr char kHistoryLost[] =
    "メモリが足りないため、元に戻す（Ctrl+Z）ための記録を消しました。\r\r編集はそのまま行いました。";

KeyEvent Plain(Key k) { return {k, false, false, false}; }
KeyEvent Ctrl(Key k) { return {k, false, true, false}; }
const KeyEvent kUndo{Key::Z, false, true, false};
// Redo is the undo key with the first flag set as well, so the two differ in that flag alone.
const KeyEvent kRedo{Key::Z, true, true, false};

// Everything an undo puts back.
struct Snapshot {
  std::string text;
  TextPos begin, end;
  std::vector<TextPos> bookmarks;
  int page;
  // Kept beside the page number because an undo has to put back both; a right number with a stale
  // start would show the wrong cells.
  TextPos pageStart;
  int line, cell;
  bool unsaved;
  // Compares member by member, so a new field joins the check by itself, but Take fills the struct
  // by position and must supply it in the same order.
  bool operator==(const Snapshot&) const = default;
};

// GoogleTest prints a failed comparison with this, in place of raw bytes.
std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
  os << "text '" << s.text << "' block " << s.begin << ".." << s.end << " bookmarks";
  for (TextPos b : s.bookmarks) os << ' ' << b;
  return os << " page " << s.page << " from " << s.pageStart << " caret " << s.line << ':' << s.cell
            << (s.unsaved ? " unsaved" : " saved");
}

Snapshot Take(const SmallGrid& g) {
  const Editor& ed = *g.ed;
  // Copies just the slots in use, so leftovers in the unused ones can't make two equal states
  // differ.
  std::vector<TextPos> bookmarks(ed.bookmarks.slots.begin(), ed.bookmarks.slots.begin() + ed.bookmarks.Count());
  return {g.Text(), ed.state.marks.begin, ed.state.marks.end, bookmarks, g.Page(), ed.page.pageStart, g.Line(),
          g.Cell(), HasUnsavedChanges(ed)};
}

void SetBookmarks(Editor& ed, const std::vector<TextPos>& at) {
  ClearBookmarks(ed);
  // lastBookmark is the index of the last slot in use, not a count, hence the increment before the
  // write: after the clearing, the first position goes to slot 0. Positions are stored in the
  // order given, so callers pass them ascending.
  for (TextPos p : at) ed.bookmarks.slots[++ed.bookmarks.lastBookmark] = p;
  ed.savedBookmarks.slots = ed.bookmarks.slots;  // as opened: no unsaved change
}

void Keys(SmallGrid& g, const std::vector<KeyEvent>& keys) {
  for (const KeyEvent& k : keys) KeyDown(*g.ed, k);
}

// A replacement as search and replace makes it: recorded in one call, then the text moved and the marks
// adjusted once by the difference.
void ReplaceAt(Editor& ed, TextPos at, std::int32_t cells, const std::string& with) {
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(with.data()), with.size());
  // Gathers the recording and the changes below into one step, so a single undo takes the
  // replacement back.
  const StepScope step(ed);
  // Has to run before the splice: it gets only the position and count of the cells to be replaced,
  // and their old contents are still in the text now.
  RecordChange(ed, at, cells, bytes);
  const auto added = static_cast<std::int32_t>(with.size() / 2);
  // Sizes and offsets are in bytes, two to a cell. The first argument is the length in use before
  // the change, so lastPos may be updated only afterwards.
  ed.text.Splice(2 * static_cast<std::size_t>(ed.state.lastPos + 1), 2 * static_cast<std::size_t>(at),
                 2 * static_cast<std::size_t>(cells), bytes.data(), bytes.size());
  // Two cells replaced by three in "abcabc" give a difference of 1, and lastPos goes from 5 to 6.
  ed.state.lastPos += added - cells;
  AdjustMarks(ed, at, added - cells);
  NoteTextChanged(ed);
}

// The roads a change comes by.
enum class Road {
  Keys,     // the keys, with input as the clipboard's text when it is not empty
  Ime,      // input committed by the input method, in the notation
  Spot,     // a line of the spot input, in the notation
  Replace,  // input in the notation replaces the two cells at the caret (line 0)
};

// One row of the table: the state to set up, the command to run and the text expected from it. The
// marks and bookmarks matter even where the command doesn't use them, since the undo must bring
// them back too.
struct UndoCase {
  const char* what;
  std::string text;
  int page, line, cell;
  // Both ends belong to the block: marks 2 and 5 in "abcdefgh" take out four cells and leave
  // "abgh".
  BlockMarks marks;
  std::vector<TextPos> bookmarks;
  Road road;
  std::vector<KeyEvent> keys;
  std::string input;
  std::string after;  // the text the command leaves
};

// Carries out the row's command by its road. The caller has already placed the caret, marks and
// bookmarks and taken the first snapshot.
void RunCase(SmallGrid& g, const UndoCase& c) {
  switch (c.road) {
    case Road::Keys:
      if (!c.input.empty()) g.shell.clipboard = c.input;
      for (const KeyEvent& k : c.keys) KeyDown(*g.ed, k);
      break;
    case Road::Ime: ImeReport(*g.ed, ImeReportKind::String, {GridCells(c.input), {}, {}}); break;
    case Road::Spot: SpotInputEnter(*g.ed, {GridCells(c.input), {}, {}}); break;
    // The cell serves directly as the text position, which holds only on the first line of the
    // first page.
    case Road::Replace: ReplaceAt(*g.ed, c.cell, 2, GridCells(c.input)); break;
  }
}

// The first page is filled to its last cell, so "bcd" opens page 2. A page has 32 cells here:
// Backspace at the start of page 2 removes cell 31 and leaves 31 letters, and deleting the block
// 3..8 leaves 26.
const std::string kTwoPages = Letters('a', SmallGrid::kPage) + "bcd|ef|gh";

// Each row goes through do, undo, redo, undo and one undo too many, with a full snapshot compared
// at every stage. The second undo shows that the redo left a usable step behind, and the surplus
// one that setting up the row recorded nothing.
TEST(Undo, EveryCommandIsTakenBackAndMadeAgainWhole) {
  const Road K = Road::Keys;
  const UndoCase cases[] = {
      {"typed input below a line's text, with fill cells", "ab|cd", 1, 0, 3, {}, {3}, Road::Ime, {}, "xy", "ab.xy|cd"},
      {"typed input on a line beyond the text", "ab", 1, 2, 1, {0, 1}, {1}, Road::Ime, {}, "x", "ab||.x"},
      {"a spot-input line", "abc", 1, 0, 1, {}, {2}, Road::Spot, {}, "xyz", "axyzbc"},
      {"a newline inside a line", "abcd|e", 1, 0, 2, {1, 3}, {3}, K, {Plain(Key::Return)}, "", "ab|cd|e"},
      {"a newline below a line's text, with fill", "ab|c", 1, 0, 3, {}, {}, K, {Plain(Key::Return)}, "", "ab.||c"},
      {"Left beyond the text closes it with a newline", "ab", 1, 0, 1, {}, {}, K, {Plain(Key::Left)}, "", "ab|"},
      {"paste inside the text", "abcd", 1, 0, 2, {1, 3}, {0, 3}, K, {Ctrl(Key::V)}, "Ｘ\nＹ", "abx|ycd"},
      {"paste at a free caret", "ab", 1, 1, 2, {}, {}, K, {Plain(Key::F6)}, "Ｚ", "ab|..z"},
      {"cut of a block", "abcdefgh", 1, 1, 3, {2, 5}, {1, 3, 6}, K, {Plain(Key::F5)}, "", "abgh"},
      {"cut of the whole text", "abc|d", 1, 1, 0, {0, 4}, {0, 2}, K, {Plain(Key::F5)}, "", ""},
      {"block delete on another page",
       kTwoPages,
       2,
       1,
       1,
       {3, 8},
       {5, 33},
       K,
       {Plain(Key::F4)},
       "",
       Letters('a', 26) + "bcd|ef|gh"},
      {"block delete of the whole text", "ab|cd", 1, 0, 1, {0, 4}, {4}, K, {Plain(Key::F4)}, "", ""},
      {"Ctrl+Y", "ab|cde|f", 1, 1, 1, {4, 6}, {1, 4}, K, {Ctrl(Key::Y)}, "", "ab|f"},
      {"Backspace across a page",
       kTwoPages,
       2,
       0,
       0,
       {},
       {31, 32},
       K,
       {Plain(Key::Back)},
       "",
       Letters('a', 31) + "bcd|ef|gh"},
      {"Delete of a newline", "ab|cd", 1, 0, 2, {2, 3}, {2}, K, {Plain(Key::Delete)}, "", "abcd"},
      {"a replacement", "abcabc", 1, 0, 3, {3, 5}, {1, 4}, Road::Replace, {}, "xyz", "abcxyzc"},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    // Needed by the rows that expect fill cells: typing "xy" at cell 3 of a two-cell line gives
    // "ab.xy", with one fill cell closing the gap.
    g.ed->settings.freeCursorFill = true;
    g.GoToPage(c.page);
    g.Caret(c.line, c.cell);
    g.ed->state.marks = c.marks;
    // Also copies the list to the saved bookmarks, so the first snapshot doesn't count as unsaved
    // on their account.
    SetBookmarks(*g.ed, c.bookmarks);
    const Snapshot before = Take(g);
    RunCase(g, c);
    const Snapshot after = Take(g);
    EXPECT_EQ(after.text, c.after);
    EXPECT_TRUE(g.shell.boxes.empty());

    Keys(g, {kUndo});
    EXPECT_EQ(Take(g), before) << "undone";
    // lastPos is an index, so the number of cells in use is one more; the shell must have been
    // told the length after the undo.
    EXPECT_EQ(g.shell.cellsInUse, g.ed->state.lastPos + 1);
    // The caret move must be the last thing the undo asks of the shell.
    EXPECT_EQ(g.shell.calls.back(), "MoveEditCaret");
    Keys(g, {kRedo});
    EXPECT_EQ(Take(g), after) << "redone";
    Keys(g, {kUndo});
    EXPECT_EQ(Take(g), before) << "undone again";
    Keys(g, {kUndo});
    EXPECT_EQ(Take(g), before) << "nothing more to undo";
    EXPECT_TRUE(g.shell.boxes.empty());
  }
}

// Each input has two cells, so it forms a step by itself; single cells in a row would merge into
// one.
TEST(Undo, StepsGoBackInTurnAndANewChangeDropsTheOnesAhead) {
  SmallGrid g("ab");
  g.Caret(0, 2);
  std::vector<std::string> texts{g.Text()};
  for (const char* typed : {"xx", "yy", "zz"}) {
    ImeReport(*g.ed, ImeReportKind::String, {GridCells(typed), {}, {}});
    texts.push_back(g.Text());
  }
  EXPECT_EQ(texts.back(), "abxxyyzz");
  // texts holds four entries, the untouched "ab" first. The state after the last input is index 3,
  // so the first undo must reach index 2.
  for (int i = 2; i >= 0; --i) {
    Keys(g, {kUndo});
    EXPECT_EQ(g.Text(), texts[static_cast<std::size_t>(i)]);
  }
  Keys(g, {kRedo, kRedo});
  EXPECT_EQ(g.Text(), "abxxyy");
  // Typed with "zz" still ahead as a redo; the newline takes its place, and "zz" can't be reached
  // any more.
  Keys(g, {Plain(Key::Return)});
  EXPECT_EQ(g.Text(), "abxxyy|");
  EXPECT_FALSE(CanRedo(*g.ed));
  Keys(g, {kRedo});
  EXPECT_EQ(g.Text(), "abxxyy|") << "nothing ahead to redo";
  // The first undo removes the newline and the second "yy", which shows that the steps before the
  // dropped one are intact.
  Keys(g, {kUndo, kUndo});
  EXPECT_EQ(g.Text(), "abxx");
}

TEST(Undo, ADialogsChangesAreStepsOfTheirOwn) {
  // A key that opens the spot input: each line entered there is undone by itself.
  SmallGrid g("ab");
  g.Caret(0, 2);
  {
    const StepScope key(*g.ed);
    // Declared inside the key's scope to interrupt it: without the break, both entries would
    // belong to the key's step and one undo would remove them together. The block closes break and
    // scope before the undo keys are sent.
    const StepBreak dialog(*g.ed);
    SpotInputEnter(*g.ed, {GridCells("x"), {}, {}});
    SpotInputEnter(*g.ed, {GridCells("y"), {}, {}});
  }
  EXPECT_EQ(g.Text(), "abxy");
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "abx");
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "ab");
}

// InsertCells is called here with no StepScope around it, so each call must open and close a step
// itself. The second insertion lies before the first and shifts it, so the steps come out right
// only in reverse order.
TEST(Undo, AChangeOutsideAnyCommandIsAStepOfItsOwn) {
  SmallGrid g("ab");
  const std::string x = GridCells("x"), y = GridCells("y");
  InsertCells(*g.ed, 1, std::span(reinterpret_cast<const std::uint8_t*>(x.data()), x.size()));
  InsertCells(*g.ed, 0, std::span(reinterpret_cast<const std::uint8_t*>(y.data()), y.size()));
  EXPECT_EQ(g.Text(), "yaxb");
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "axb");
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "ab");
  Keys(g, {kRedo, kRedo});
  EXPECT_EQ(g.Text(), "yaxb");
}

// One character typed: committed by the input method, or typed straight in without one.
void TypeOne(SmallGrid& g, bool direct, const char* c) {
  if (direct) {
    TypeText(*g.ed, {GridCells(c), {}, {}});
  } else {
    ImeReport(*g.ed, ImeReportKind::String, {GridCells(c), {}, {}});
  }
}

// One-cell inputs merge into the step before them as long as nothing comes between. Each case
// types x and y, lets something happen, types z and undoes once: "ab" means the three were one
// step, "abxy" that z stood alone.
TEST(Undo, TypedCellsInARowAreOneStepUntilTheCaretMovesOtherwise) {
  const struct Case {
    const char* what;
    std::vector<KeyEvent> between;  // keys after the second typed cell
    bool saved;                     // the document is saved after the second
    std::string afterOneUndo;
  } cases[] = {
      {"three cells typed in a row", {}, false, "ab"},
      {"a caret move breaks the run", {Plain(Key::Up), Plain(Key::Down)}, false, "abxy"},
      {"a save breaks it", {}, true, "abxy"},
      {"a newline breaks it", {Plain(Key::Return)}, false, "abxy|"},
  };
  // Both ways of typing must group alike, so each case runs once for each.
  for (const bool direct : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (direct ? ", typed without the input method" : ", committed"));
      SmallGrid g("ab");
      g.Caret(0, 2);
      TypeOne(g, direct, "x");
      TypeOne(g, direct, "y");
      Keys(g, c.between);
      // Sets the flag as a save would, with no key pressed, so that the save alone has to end the
      // run. If z joined x and y, undo would jump past the saved text.
      if (c.saved) g.ed->state.documentSaved = true;
      TypeOne(g, direct, "z");
      const std::string typed = g.Text();
      Keys(g, {kUndo});
      EXPECT_EQ(g.Text(), c.afterOneUndo);
      Keys(g, {kRedo});
      EXPECT_EQ(g.Text(), typed);
    }
  }
  // Six characters typed without the input method go in one undo.
  SmallGrid six("ab");
  six.Caret(0, 2);
  for (const char* c : {"a", "b", "c", "d", "e", "f"}) TypeOne(six, true, c);
  EXPECT_EQ(six.Text(), "ababcdef");
  Keys(six, {kUndo});
  EXPECT_EQ(six.Text(), "ab");
  EXPECT_EQ(six.Cell(), 2) << "the caret back where typing began";
  // Input of more than one cell is a step by itself.
  SmallGrid g("ab");
  g.Caret(0, 2);
  ImeReport(*g.ed, ImeReportKind::String, {GridCells("x"), {}, {}});
  ImeReport(*g.ed, ImeReportKind::String, {GridCells("yz"), {}, {}});
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "abx");
}

// The steps are x, save, y. "abx" is the saved text, so both "ab" and "abxy" must count as
// unsaved, whichever direction they are reached from.
TEST(Undo, BackToTheSavedStateIsUnchanged) {
  // A document saved between two typed characters: undo and redo cross the save in both directions.
  SmallGrid g("ab");
  g.Caret(0, 2);
  ImeReport(*g.ed, ImeReportKind::String, {GridCells("x"), {}, {}});
  g.ed->state.documentSaved = true;  // as a save leaves it
  ImeReport(*g.ed, ImeReportKind::String, {GridCells("y"), {}, {}});
  EXPECT_TRUE(HasUnsavedChanges(*g.ed));
  Keys(g, {kUndo});
  EXPECT_FALSE(HasUnsavedChanges(*g.ed)) << "back at the save";
  Keys(g, {kUndo});
  EXPECT_TRUE(HasUnsavedChanges(*g.ed)) << "behind the save";
  Keys(g, {kRedo});
  EXPECT_FALSE(HasUnsavedChanges(*g.ed)) << "at the save again";
  Keys(g, {kRedo});
  EXPECT_TRUE(HasUnsavedChanges(*g.ed));

  // A change made behind the save leaves the saved state out of reach.
  Keys(g, {kUndo, kUndo});
  // Typed at "ab", this drops the step that led to the saved "abx". The undo below returns to
  // "ab", which was never the saved text, so the document must stay unsaved.
  ImeReport(*g.ed, ImeReportKind::String, {GridCells("z"), {}, {}});
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "ab");
  EXPECT_TRUE(HasUnsavedChanges(*g.ed));
}

TEST(Undo, ABookmarkRemovedByADeletionComesBack) {
  SmallGrid g("abcdef");
  // Delete at cell 2 takes the cell that the middle bookmark stands on, so that one goes while the
  // other two remain. Undo must put it back in slot 1, between its neighbours.
  SetBookmarks(*g.ed, {1, 2, 4});
  g.Caret(0, 2);
  Keys(g, {Plain(Key::Delete)});
  EXPECT_EQ(g.ed->bookmarks.Count(), 2);
  EXPECT_TRUE(HasUnsavedChanges(*g.ed));
  Keys(g, {kUndo});
  EXPECT_EQ(g.ed->bookmarks.Count(), 3);
  EXPECT_EQ(g.ed->bookmarks.slots[1], 2);
  EXPECT_FALSE(HasUnsavedChanges(*g.ed));
}

TEST(Undo, SettingAndRemovingABookmarkAreStepsToo) {
  SmallGrid g("abcd");
  g.Caret(0, 1);
  Keys(g, {Plain(Key::Delete)});
  g.ed->state.documentSaved = true;  // saved as "acd" without bookmarks
  // Makes the saved list match the empty one, so the bookmark set next is the only difference from
  // the saved document.
  SetBookmarks(*g.ed, {});
  Keys(g, {Plain(Key::F3)});
  ASSERT_EQ(g.ed->bookmarks.Count(), 1);
  EXPECT_TRUE(HasUnsavedChanges(*g.ed));
  Keys(g, {kUndo});
  EXPECT_EQ(g.ed->bookmarks.Count(), 0) << "the bookmark goes first";
  EXPECT_EQ(g.Text(), "acd");
  EXPECT_FALSE(HasUnsavedChanges(*g.ed)) << "back at the save";
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "abcd");
  // Replays the deletion and then the bookmark, in the order they were made.
  Keys(g, {kRedo, kRedo});
  EXPECT_EQ(g.Text(), "acd");
  EXPECT_EQ(g.ed->bookmarks.Count(), 1) << "the bookmark set after the deletion is not lost";
  // Called directly rather than through a key, and still recorded as a step that one undo takes
  // back.
  DeleteBookmarkAt(*g.ed, 0);
  EXPECT_EQ(g.ed->bookmarks.Count(), 0);
  Keys(g, {kUndo});
  EXPECT_EQ(g.ed->bookmarks.Count(), 1) << "a removal in the dialog comes back";
}

// Past either bound the oldest steps go, and the newest stay undoable. With a limit of 3, five
// newlines leave two that can't be undone, so the text ends as "||".
TEST(Undo, TheHistoryKeepsItsBounds) {
  const struct Case {
    const char* what;
    std::size_t steps, bytes;  // the bounds
    std::size_t undoable;      // of five newlines
  } cases[] = {
      {"by steps", 3, kHistoryByteLimit, 3},
      {"by bytes", kHistoryStepLimit, 2 * (sizeof(HistoryStep) + sizeof(CellChange) + 2), 2},
      {"unbounded here", kHistoryStepLimit, kHistoryByteLimit, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g("");
    g.ed->history.stepLimit = c.steps;
    g.ed->history.byteLimit = c.bytes;
    for (int i = 0; i < 5; ++i) Keys(g, {Plain(Key::Return)});
    EXPECT_LE(g.ed->history.bytes, c.bytes);
    // One undo more than there are newlines, so the loop also runs into the empty end of the
    // history, where nothing may change and no box may appear.
    for (int i = 0; i < 6; ++i) Keys(g, {kUndo});
    EXPECT_EQ(g.Text(), std::string(5 - c.undoable, '|'));
    EXPECT_TRUE(g.shell.boxes.empty());
  }
}

TEST(Undo, ARecordingWithoutMemoryEmptiesTheHistoryAndTheEditStillHappens) {
  SmallGrid g("abcdef");
  g.Caret(0, 1);
  Keys(g, {Plain(Key::Delete)});
  ASSERT_TRUE(CanUndo(*g.ed));
  // Refuses every request for memory, whatever its size, from here until the function is cleared.
  g.ed->history.allow = [](std::size_t) { return false; };
  // Closing the text with newlines and filling down to the caret: many changes, one notice.
  g.Caret(3, 2);
  ImeReport(*g.ed, ImeReportKind::String, {GridCells("x"), {}, {}});
  EXPECT_EQ(g.Text(), "acdef||..x") << "the edit happened";
  // The input makes two newlines, two fill cells and the x, yet the list must hold one single
  // notice.
  EXPECT_EQ(g.shell.Texts(), std::vector<std::string>{kHistoryLost});
  EXPECT_EQ(g.shell.boxes[0].style, BoxStyle::Warning);
  EXPECT_FALSE(CanUndo(*g.ed));
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "acdef||..x") << "nothing to undo, the earlier step included";

  // An empty function lifts the refusal. The undo of q then works, and the count of boxes stays at
  // the one from before.
  g.ed->history.allow = {};
  ImeReport(*g.ed, ImeReportKind::String, {GridCells("q"), {}, {}});
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "acdef||..x") << "recording goes on once memory is back";
  EXPECT_EQ(g.shell.boxes.size(), 1u);
}

// Neither a new document nor a replaced one may be undone back into the text before it, since the
// old steps refer to cells that are gone.
TEST(Undo, NewAndOpenStartAFreshHistory) {
  const std::function<void(Editor&)> resets[] = {
      [](Editor& ed) { NewDocument(ed); },
      [](Editor& ed) {
        const std::string cells = GridCells("pq");
        // Four bytes are the two cells of "pq".
        ReplaceDocument(ed, "/tmp/x.rxm", reinterpret_cast<const std::uint8_t*>(cells.data()), 4);
      },
  };
  for (const auto& reset : resets) {
    SmallGrid g("ab");
    g.Caret(0, 2);
    ImeReport(*g.ed, ImeReportKind::String, {GridCells("x"), {}, {}});
    g.ed->state.documentSaved = true;  // so New asks nothing
    SetBookmarks(*g.ed, {});
    reset(*g.ed);
    // Read after the reset, so the check holds whatever text the reset leaves; only a change by
    // the undo key would fail it.
    const std::string text = g.Text();
    EXPECT_FALSE(CanUndo(*g.ed));
    Keys(g, {kUndo});
    EXPECT_EQ(g.Text(), text);
    EXPECT_FALSE(HasUnsavedChanges(*g.ed));
  }
}

// The recorded step would put b back at position 1 of "acd", but the text is now "zz". The undo
// must notice the mismatch, leave the text as it is, show one box and give up its steps.
TEST(Undo, AChangedTextTheHistoryDoesNotKnowIsLeftAlone) {
  SmallGrid g("abcd");
  g.Caret(0, 1);
  Keys(g, {Plain(Key::Delete)});
  SetText(*g.ed, GridCells("zz"));  // behind the history's back
  Keys(g, {kUndo});
  EXPECT_EQ(g.Text(), "zz");
  ASSERT_EQ(g.shell.boxes.size(), 1u);
  EXPECT_FALSE(CanUndo(*g.ed));
}

}  // namespace
}  // namespace rxm::test
