/*
 * Checks where the two tool windows are placed beside the main window and what happens when one of
 * their buttons is pressed. The placement tests are plain arithmetic on rectangles. The button
 * tests send a command through RunToolButton on a paged document and read the shell's records:
 * commands handed to the main window, other calls in their order, dialogs and message boxes. An
 * open message box holds back the tested commands except the two that place the tool windows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "TestShell.h"
#include "app/ToolButtons.h"
#include "app/ToolPlacement.h"

namespace rxm {
namespace {

using test::TestShell;

// The left edge is the main window's left plus its width, 100 + 430 = 530, and the top is the main
// window's own, raised to 0 when negative: -40 gives 0. The left is not limited, so a main window
// at -100 gives 330.
TEST(ToolPlacement, PaletteStandsAgainstTheRightEdgeAndNeverAboveTheScreen) {
  const struct {
    const char* name;
    FrameRect main;
    FramePlace expected;
  } cases[] = {
      {"on the screen", {100, 50, 430, 520}, {530, 50}},
      {"top at 0", {0, 0, 430, 520}, {430, 0}},
      {"dragged above the screen", {200, -40, 430, 520}, {630, 0}},
      {"left of the screen", {-100, 10, 430, 520}, {330, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FramePlace p = SpeedMenuPlace(c.main);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
  }
}

// The top is the main window's top plus its height less the strip's: 100 + 520 - 250 = 370. At 734
// this gives exactly 1004; at 800 it would be 1070 and is held at 1004. There is no lower limit,
// so -600 gives -330.
TEST(ToolPlacement, StripLinesUpTheBottomsButNeverGoesBelowOneCaptionAboveTheFoot) {
  // A 250-pixel strip on a 1,024-pixel screen with a 20-pixel caption: its top may go down to 1,004.
  const struct {
    const char* name;
    FrameRect main;
    FramePlace expected;
  } cases[] = {
      {"bottoms lined up", {100, 100, 430, 520}, {530, 370}},
      {"top just at the limit", {100, 734, 430, 520}, {530, 1004}},
      {"bottom near the screen's foot", {100, 800, 430, 520}, {530, 1004}},
      {"main window off the bottom", {0, 2000, 430, 520}, {430, 1004}},
      {"above the screen: no clamp at the top", {0, -600, 430, 520}, {430, -330}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The strip's height, the screen's height and the caption's height, in that order.
    const FramePlace p = FunctionKeyStripPlace(c.main, 250, 1024, 20);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
  }
}

// Every button's command through the one route, the focus back to the page unless it ends or opens help.
TEST(ToolButtons, EachCommandRunsThenGivesTheFocusBackButExitAndHelp) {
  const struct {
    Command command;
    bool windowCommand;  // handed to the main window
    bool focusBack;
  } cases[] = {
      {Command::Open, false, true},
      {Command::Save, false, true},
      {Command::Exit, true, false},
      {Command::MarkBlock, false, true},
      {Command::SelectAll, false, true},
      {Command::DeleteMarks, false, true},
      {Command::Cut, false, true},
      {Command::Paste, false, true},
      {Command::Copy, false, true},
      {Command::DeleteBlock, false, true},
      {Command::InsertBookmark, false, true},
      {Command::GoToBookmark, true, true},
      {Command::DeleteBookmark, true, true},
      {Command::JumpPage, false, true},  // the core runs it, through the page jump dialog
      {Command::TextEnd, false, true},
      {Command::NextPage, false, true},
      {Command::PriorPage, false, true},
      {Command::TextStart, false, true},
      {Command::Search, false, true},  // the core runs it, through the search dialog
      {Command::Replace, false, true},
      {Command::SpotInput, true, true},
      {Command::OptionSet, false, true},  // the core runs it, through the options dialog
      {Command::Help, true, false},
      {Command::Information, true, true},
      {Command::PlaceSpeedMenu, true, true},
      {Command::PlaceFunctionKeyStrip, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    TestShell shell;
    auto ed = test::PagedEditor(shell, 900);
    // Queued for every command, whether or not it asks, so that a question finds an answer.
    shell.answers.push_back(BoxAnswer::No);  // a question a command may ask
    RunToolButton(*ed, c.command);
    // A command for the main window must arrive there exactly once, and the others must not reach
    // it at all.
    EXPECT_EQ(shell.windowCommands, c.windowCommand ? std::vector<Command>{c.command} : std::vector<Command>{});
    // Looks at the last call only, since the focus has to return after the command has done its
    // work; back() on an empty list would be undefined.
    const bool focused = !shell.calls.empty() && shell.calls.back() == "FocusMainWindow";
    EXPECT_EQ(focused, c.focusBack);
  }
}

TEST(ToolButtons, PageButtonsTurnOnePageEachWay) {
  TestShell shell;
  // Starts on page 2 of 1,200 cells. A page holds 400, so page 3 starts at 800 and two steps back
  // lead to page 1 at 0.
  auto ed = test::PagedEditor(shell, 1200, 2);
  RunToolButton(*ed, Command::NextPage);  // "<"
  EXPECT_EQ(ed->page.currentPage, 3);
  EXPECT_EQ(ed->page.pageStart, 800);
  RunToolButton(*ed, Command::PriorPage);  // ">"
  RunToolButton(*ed, Command::PriorPage);
  EXPECT_EQ(ed->page.currentPage, 1);
  EXPECT_EQ(ed->page.pageStart, 0);
  EXPECT_EQ(shell.pagingPolls, 0) << "a click turns a single page";
}

TEST(ToolButtons, DoNothingWhileAMessageBoxIsOpenButTheDefaultPlaceButtons) {
  for (Command c : {Command::NextPage, Command::MarkBlock, Command::Exit, Command::Information, Command::Open}) {
    TestShell shell;
    auto ed = test::PagedEditor(shell, 900);
    // The flag alone stands for the open box; no box is shown.
    ed->process.messageBoxOpen = true;
    RunToolButton(*ed, c);
    // Between them these checks cover the five commands: the page for NextPage, the mark for
    // MarkBlock, the window commands for Exit and Information, the dialogs for Open. The empty
    // call list also rules out a focus change.
    EXPECT_EQ(ed->page.currentPage, 1);
    EXPECT_EQ(ed->state.marks.begin, kNoPos);
    EXPECT_TRUE(shell.windowCommands.empty());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(shell.dialogs.empty());
  }
  // These two must still reach the main window while the box is open.
  for (Command c : {Command::PlaceSpeedMenu, Command::PlaceFunctionKeyStrip}) {
    TestShell shell;
    auto ed = test::PagedEditor(shell, 900);
    ed->process.messageBoxOpen = true;
    RunToolButton(*ed, c);
    EXPECT_EQ(shell.windowCommands, std::vector<Command>{c});
  }
}

TEST(ToolButtons, OpenWithUnsavedChangesAnsweredCancelOpensNothingAndReturnsToThePage) {
  TestShell shell;
  auto ed = test::PagedEditor(shell, 900);
  ed->state.documentSaved = false;
  shell.answers.push_back(BoxAnswer::Cancel);
  RunToolButton(*ed, Command::Open);
  // Asserted rather than expected, because the next lines read the first box.
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, "文書は更新されています，保存しますか？");
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::WarningYesNoCancel);
  EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
  EXPECT_TRUE(shell.dialogs.empty()) << "no open dialog after Cancel";
  // All 900 cells are still there and still count as unsaved: Cancel neither saves nor discards,
  // yet the focus goes back to the page.
  EXPECT_EQ(ed->state.lastPos, 899);
  EXPECT_FALSE(ed->state.documentSaved);
  ASSERT_FALSE(shell.calls.empty());
  EXPECT_EQ(shell.calls.back(), "FocusMainWindow");
}

}  // namespace
}  // namespace rxm
