/*
 * Feeds key events to KeyDown on a small grid of 8 lines with 4 cells each and checks where the
 * caret, the page and the text end up. Each table row gets a fresh SmallGrid, is put on its start
 * page and caret position, and sends its keys in order, so a prefix or an earlier move carries
 * over within a row but not between rows. Effects outside the text, such as message boxes, window
 * commands, dialogs and caret calls, are read from the shell that the grid carries. Pages count
 * from 1, lines and cells from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SmallGrid.h"
#include "app/Commands.h"
#include "app/KeyDispatch.h"

namespace rxm::test {
namespace {

// The flags are positional: Shift, Ctrl, then the keyboard's repeat flag.
KeyEvent Plain(Key k) { return {k, false, false, false}; }
KeyEvent Shift(Key k) { return {k, true, false, false}; }
KeyEvent Ctrl(Key k) { return {k, false, true, false}; }
KeyEvent CtrlRepeat(Key k) { return {k, false, true, true}; }

const std::string kThreePages = Letters('a', 2 * SmallGrid::kPage) + "abc|de";

// A key sequence from a start, and where the caret and the page end up.
struct KeyCase {
  const char* what;
  std::string text;
  int page, line, cell;
  std::vector<KeyEvent> keys;
  int endPage, endLine, endCell;
};

TEST(KeyDown, MovementKeysAsTabled) {
  const std::string t = "abc|de|f";
  // Rows with several keys also show the steps between. Ctrl+E twice from cell 1 goes to 0 and
  // stays there at the top of page 1, then Ctrl+X goes down to 1. In the paging row the pages run
  // 2, 3, 2, 3, 2.
  const KeyCase cases[] = {
      {"Left: the next line", t, 1, 0, 1, {Plain(Key::Left)}, 1, 1, 1},
      {"Right: the previous line", t, 1, 2, 0, {Plain(Key::Right)}, 1, 1, 0},
      {"Up", t, 1, 0, 2, {Plain(Key::Up)}, 1, 0, 1},
      {"Down", t, 1, 0, 1, {Plain(Key::Down)}, 1, 0, 2},
      {"Shift+Left: the leftmost line", t, 1, 0, 1, {Shift(Key::Left)}, 1, 7, 1},
      {"Shift+Right: the rightmost line", t, 1, 5, 1, {Shift(Key::Right)}, 1, 0, 1},
      {"Shift+Up: the top cell", t, 1, 1, 3, {Shift(Key::Up)}, 1, 1, 0},
      {"Shift+Down: the line's end", t, 1, 0, 0, {Shift(Key::Down)}, 1, 0, 3},
      {"End", t, 1, 1, 0, {Plain(Key::End)}, 1, 1, 2},
      {"Home", t, 1, 1, 2, {Plain(Key::Home)}, 1, 1, 0},
      {"Ctrl+End", kThreePages, 1, 0, 0, {Ctrl(Key::End)}, 3, 1, 2},
      {"Ctrl+Home", kThreePages, 3, 1, 1, {Ctrl(Key::Home)}, 1, 0, 0},
      {"PgDn", kThreePages, 1, 1, 1, {Plain(Key::PageDown)}, 2, 0, 0},
      {"PgUp", kThreePages, 3, 1, 1, {Plain(Key::PageUp)}, 2, 0, 0},
      {"Ctrl+E up, Ctrl+X down", t, 1, 0, 1, {Ctrl(Key::E), Ctrl(Key::E), Ctrl(Key::X)}, 1, 0, 1},
      {"Ctrl+S next line, Ctrl+D previous line", t, 1, 0, 1, {Ctrl(Key::S), Ctrl(Key::S), Ctrl(Key::D)}, 1, 1, 1},
      {"Ctrl+A next page, Ctrl+F and Ctrl+R previous",
       kThreePages,
       1,
       0,
       0,
       {Ctrl(Key::A), Ctrl(Key::A), Ctrl(Key::F), Ctrl(Key::A), Ctrl(Key::R)},
       2,
       0,
       0},
      {"Ctrl+C pages like Ctrl+A while XCAssign is off", kThreePages, 1, 0, 0, {Ctrl(Key::C)}, 2, 0, 0},
      {"letters without Ctrl do nothing", t, 1, 0, 1, {Plain(Key::S), Plain(Key::A)}, 1, 0, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.GoToPage(c.page);
    g.Caret(c.line, c.cell);
    for (const KeyEvent& k : c.keys) KeyDown(*g.ed, k);
    EXPECT_EQ(g.Page(), c.endPage);
    EXPECT_EQ(g.Line(), c.endLine);
    EXPECT_EQ(g.Cell(), c.endCell);
    EXPECT_EQ(g.Text(), c.text);
    EXPECT_TRUE(g.shell.boxes.empty());
  }
}

// Ctrl+Q gives the next control key its far move; any other key in between, Ctrl itself included, ends it.
TEST(KeyDown, QuickPrefix) {
  const std::string t = "abc|de|f";
  // The rows that end the prefix are built so that a prefix still alive would give another result.
  // After Ctrl+Q Ctrl+E from cell 2 the caret is at 0, and Ctrl+X then moves one cell to 1; with
  // the prefix it would go to the line's end at 2. After F11, Ctrl+E goes from 2 to 1 and not to
  // the top.
  const KeyCase cases[] = {
      {"Ctrl+Q Ctrl+R: the start of the text", kThreePages, 3, 1, 1, {Ctrl(Key::Q), Ctrl(Key::R)}, 1, 0, 0},
      {"Ctrl pressed again in between: Ctrl+R pages back",
       kThreePages,
       3,
       1,
       1,
       {Ctrl(Key::Q), Plain(Key::Control), Ctrl(Key::R)},
       2,
       0,
       0},
      {"Shift pressed in between ends it too",
       kThreePages,
       3,
       1,
       1,
       {Ctrl(Key::Q), Shift(Key::Shift), Ctrl(Key::F)},
       2,
       0,
       0},
      {"Ctrl+Q Ctrl+A: the end of the text", kThreePages, 1, 0, 0, {Ctrl(Key::Q), Ctrl(Key::A)}, 3, 1, 2},
      {"Ctrl+Q Ctrl+E: the top cell", t, 1, 1, 2, {Ctrl(Key::Q), Ctrl(Key::E)}, 1, 1, 0},
      {"Ctrl+Q Ctrl+X: the line's end", t, 1, 0, 0, {Ctrl(Key::Q), Ctrl(Key::X)}, 1, 0, 3},
      {"Ctrl+Q Ctrl+S: the leftmost line", t, 1, 0, 1, {Ctrl(Key::Q), Ctrl(Key::S)}, 1, 7, 1},
      {"Ctrl+Q Ctrl+D: the rightmost line", t, 1, 4, 1, {Ctrl(Key::Q), Ctrl(Key::D)}, 1, 0, 1},
      {"the prefix lasts one key", t, 1, 1, 2, {Ctrl(Key::Q), Ctrl(Key::E), Ctrl(Key::X)}, 1, 1, 1},
      {"a key without a command ends it", t, 1, 1, 2, {Ctrl(Key::Q), Plain(Key::F11), Ctrl(Key::E)}, 1, 1, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.GoToPage(c.page);
    g.Caret(c.line, c.cell);
    for (const KeyEvent& k : c.keys) KeyDown(*g.ed, k);
    EXPECT_EQ(g.Page(), c.endPage);
    EXPECT_EQ(g.Line(), c.endLine);
    EXPECT_EQ(g.Cell(), c.endCell);
    // The prefix must be clear after each row, whether a far move used it up or another key ended
    // it.
    EXPECT_FALSE(g.ed->input.quickPrefix);
  }
}

// The repeat flag makes PgDn, PgUp, Ctrl+A and Ctrl+F page continuously; the repeat wins over the prefix.
TEST(KeyDown, RepeatedPagingKeysPageContinuously) {
  // The start pages leave room for more than one step, so stopping after one page is the work of
  // the poll and not of the text's end. In the last row a prefixed Ctrl+R would reach page 1; page
  // 2 shows that it was taken as repeated paging.
  const struct {
    const char* what;
    int startPage;
    std::vector<KeyEvent> keys;
    int endPage;
  } cases[] = {
      {"PgDn", 1, {{Key::PageDown, false, false, true}}, 2},
      {"PgUp", 3, {{Key::PageUp, false, false, true}}, 2},
      {"Ctrl+A", 1, {CtrlRepeat(Key::A)}, 2},
      {"Ctrl+F", 3, {CtrlRepeat(Key::F)}, 2},
      {"Ctrl+Q then a repeated Ctrl+R", 3, {Ctrl(Key::Q), CtrlRepeat(Key::R)}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(kThreePages);
    g.GoToPage(c.startPage);
    g.Caret(1, 2);
    g.shell.keyReleases = {true};  // released after the first page
    for (const KeyEvent& k : c.keys) KeyDown(*g.ed, k);
    EXPECT_EQ(g.Page(), c.endPage);
    EXPECT_EQ(g.shell.pagingPolls, 1);
    EXPECT_EQ(g.Line(), 1) << "continuous paging keeps the caret";
    EXPECT_EQ(g.Cell(), 2);
  }
}

TEST(KeyDown, EditingKeys) {
  const struct {
    const char* what;
    std::string text;
    int line, cell;
    KeyEvent key;
    std::string after;
    int endLine, endCell;
  } cases[] = {
      {"Backspace", "abc", 0, 2, Plain(Key::Back), "ac", 0, 1},
      {"Ctrl+H", "abc", 0, 2, Ctrl(Key::H), "ac", 0, 1},
      {"Delete", "abc", 0, 1, Plain(Key::Delete), "ac", 0, 1},
      {"Ctrl+G", "abc", 0, 1, Ctrl(Key::G), "ac", 0, 1},
      {"Enter", "abc", 0, 1, Plain(Key::Return), "a|bc", 1, 0},
      {"Ctrl+M", "abc", 0, 1, Ctrl(Key::M), "a|bc", 1, 0},
      {"Ctrl+Y", "abc|de", 0, 2, Ctrl(Key::Y), "de", 0, 0},
      {"Left beyond the text closes it", "ab", 0, 1, Plain(Key::Left), "ab|", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(c.text);
    g.Caret(c.line, c.cell);
    KeyDown(*g.ed, c.key);
    EXPECT_EQ(g.Text(), c.after);
    EXPECT_EQ(g.Line(), c.endLine);
    EXPECT_EQ(g.Cell(), c.endCell);
    EXPECT_FALSE(g.ed->state.documentSaved);
  }
}

// Keys of other commands reach them through RunCommand; the window commands land in the main window, the
// page jump asks its dialog.
TEST(KeyDown, CommandKeysReachTheirCommands) {
  const struct {
    const char* what;
    KeyEvent key;
    // With 0, Ctrl+X moves the caret down and Ctrl+C turns the page. With 1 they no longer move,
    // and without a block they do nothing at all.
    std::uint8_t xcAssign;
    std::vector<Command> windowCommands;
    // The default lets the rows without a page jump leave this out and still be checked for no
    // dialog.
    int jumpDialogs = 0;
  } cases[] = {
      {"Tab: spot input", Plain(Key::Tab), 0, {Command::SpotInput}},
      {"Ctrl+I: spot input", Ctrl(Key::I), 0, {Command::SpotInput}},
      {"Esc: the pop-up menu", Plain(Key::Escape), 0, {Command::PopupMenu}},
      {"Ctrl+J: page jump", Ctrl(Key::J), 0, {}, 1},
      {"F8: page jump", Plain(Key::F8), 0, {}, 1},
      {"F9: close", Plain(Key::F9), 0, {Command::Exit}},
      {"Help", Plain(Key::Help), 0, {Command::Help}},
      {"Ctrl+X with XCAssign and no block: nothing", Ctrl(Key::X), 1, {}},
      {"Ctrl+C with XCAssign and no block: nothing", Ctrl(Key::C), 1, {}},
      {"Ctrl+B: nothing", Ctrl(Key::B), 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SmallGrid g(kThreePages);
    g.Caret(1, 1);
    g.ed->settings.xcAssign = c.xcAssign;
    KeyDown(*g.ed, c.key);
    EXPECT_EQ(g.shell.windowCommands, c.windowCommands);
    EXPECT_EQ(g.shell.jumpDialogs, c.jumpDialogs);
    EXPECT_EQ(g.Page(), 1);
    EXPECT_EQ(g.Line(), 1);
    EXPECT_EQ(g.Cell(), 1);
    EXPECT_EQ(g.Text(), kThreePages);
  }
}

// The key switches nothing: it shows one information box, and the text and its saved state stay as
// they were.
TEST(KeyDown, InsertOnlyTellsTheMode) {
  SmallGrid g("ab");
  KeyDown(*g.ed, Plain(Key::Insert));
  ASSERT_EQ(g.shell.boxes.size(), 1u);
  EXPECT_EQ(g.shell.boxes[0].text, "常に挿入モードです。");
  EXPECT_EQ(g.shell.boxes[0].style, BoxStyle::Information);
  EXPECT_EQ(g.Text(), "ab");
  EXPECT_TRUE(g.ed->state.documentSaved);
}

// The screen caret follows every key of the table, not the keys without a command.
TEST(KeyDown, ScreenCaretFollowsTabledKeysOnly) {
  // Being in the table is what counts, not having an effect. Ctrl+B and plain A change nothing,
  // yet they still place the screen caret; F11, Control alone and Other do not.
  const struct {
    KeyEvent key;
    bool moved;
  } cases[] = {
      {Plain(Key::Down), true}, {Ctrl(Key::Q), true},         {Ctrl(Key::B), true},       {Plain(Key::A), true},
      {Plain(Key::F11), false}, {Plain(Key::Control), false}, {Plain(Key::Other), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key.key));
    SmallGrid g("ab");
    KeyDown(*g.ed, c.key);
    // The number of calls is left open: one or more counts as followed.
    EXPECT_EQ(std::count(g.shell.calls.begin(), g.shell.calls.end(), "MoveEditCaret") > 0, c.moved);
  }
}

}  // namespace
}  // namespace rxm::test
