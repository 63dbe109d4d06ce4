/*
 * Checks which commands are enabled, which keys and double clicks lead to them, and what running
 * them does to the document and the shell. The routing tests need no editor. The others build one
 * on a TestShell, set up its state, call one function and then compare the editor with what the
 * shell recorded: message boxes, dialogs, window calls and commands passed on. Box answers are
 * queued in the shell before the command runs, and no dialog is given a file name here, so a
 * dialog that is shown ends as cancelled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "TestShell.h"
#include "app/Commands.h"
#include "app/UnsavedChanges.h"

namespace rxm {
namespace {

using test::MakeEditor;
using test::SetText;
using test::TestShell;

// Four bytes make two cells of two bytes each, so a text of just this has its last cell at
// position 1, the lastPos the tests below look for.
constexpr char kTwoChars[] = "\x82\xA0\x82\xA2";  // あい

// The commands the enabling rules name, in one order for every row below.
const Command kRuled[] = {
    Command::MarkBlock,   Command::InsertBookmark, Command::DeleteMarks,    Command::Cut,          Command::Copy,
    Command::DeleteBlock, Command::Paste,          Command::DeleteBookmark, Command::GoToBookmark, Command::SelectAll,
    Command::JumpPage,    Command::TextStart,      Command::TextEnd,        Command::Search,       Command::Replace,
    Command::BlockBegin,  Command::BlockEnd,
};

// Digit n answers for kRuled[n], so a change to the order or length of kRuled has to be made in
// the expected strings and their column heads too. Comparing whole strings shows at which command
// a failing row differs.
std::string EnabledString(const Editor& ed, bool clip) {
  std::string s;
  for (Command c : kRuled) s += IsEnabled(ed, c, clip) ? '1' : '0';
  return s;
}

// Having text turns on marking, searching and moving. One block mark adds DeleteMarks and its own
// BlockBegin or BlockEnd, and it takes both marks to add Cut, Copy and DeleteBlock. Paste follows
// the clipboard alone. With the last cell at 1, a page starting at 1 still allows MarkBlock and
// InsertBookmark, while one starting at 2 holds no text and turns both off.
TEST(ItemEnabling, FollowsTheTextTheMarksTheBookmarksAndTheClipboard) {
  struct Case {
    const char* name;
    bool text;           // あい on page 1
    TextPos pageStart;   // the displayed page's first cell
    TextPos begin, end;  // block marks
    int bookmarks;
    bool clip;
    const char* enabled;  // one digit per command of kRuled
  } cases[] = {
      //                                                          MkIsDmCuCoDbPaDsGsSaJpTsTeSeRpBbBe
      {"empty text", false, 0, kNoPos, kNoPos, 0, false, "00000000000000000"},
      {"empty text, clipboard text", false, 0, kNoPos, kNoPos, 0, true, "00000010000000000"},
      {"text", true, 0, kNoPos, kNoPos, 0, false, "11000000011111100"},
      {"only a block begin", true, 0, 0, kNoPos, 0, false, "11100000011111110"},
      {"only a block end", true, 0, kNoPos, 1, 0, false, "11100000011111101"},
      {"both marks", true, 0, 0, 1, 0, false, "11111100011111111"},
      {"page beyond the text's end", true, 2, kNoPos, kNoPos, 0, false, "00000000011111100"},
      {"last cell on the page", true, 1, kNoPos, kNoPos, 0, false, "11000000011111100"},
      {"one bookmark", true, 0, kNoPos, kNoPos, 1, false, "11000001111111100"},
  };
  // A fresh shell and editor for each row keep marks and bookmarks of one row out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    if (c.text) SetText(*ed, kTwoChars);
    ed->page.pageStart = c.pageStart;
    ed->state.marks = {c.begin, c.end};
    for (int i = 0; i < c.bookmarks; ++i) ed->bookmarks.slots[i] = i;
    // lastBookmark is the index of the last slot in use, not a count: one bookmark gives 0 and
    // none gives -1.
    ed->bookmarks.lastBookmark = static_cast<std::int16_t>(c.bookmarks - 1);
    EXPECT_EQ(EnabledString(*ed, c.clip), c.enabled);
  }
}

// The text is empty and the clipboard flag false, the state in which every ruled command is off,
// so a true here can only come from the command having no rule.
TEST(ItemEnabling, CommandsTheRulesDoNotNameAreAlwaysEnabled) {
  TestShell shell;
  auto ed = MakeEditor(shell, 4096);
  for (Command c : {Command::New, Command::Open, Command::Exit, Command::SpotInput, Command::Help, Command::OptionSet,
                    Command::ShowSpeedButtons}) {
    EXPECT_TRUE(IsEnabled(*ed, c, false)) << static_cast<int>(c);
  }
}

// ShortcutCommand gives an optional: a key without a command has to come back empty, not as some
// default command.
TEST(CommandRouting, ShortcutKeysAndDoubleClicks) {
  const struct {
    Key key;
    Command command;
  } keys[] = {
      {Key::F1, Command::MarkBlock},   {Key::F2, Command::DeleteMarks}, {Key::F3, Command::InsertBookmark},
      {Key::F4, Command::DeleteBlock}, {Key::F5, Command::Cut},         {Key::F6, Command::Paste},
      {Key::F7, Command::Copy},        {Key::F8, Command::JumpPage},    {Key::F9, Command::Exit},
      {Key::Tab, Command::SpotInput},
  };
  for (const auto& k : keys) EXPECT_EQ(ShortcutCommand(k.key), k.command) << static_cast<int>(k.key);
  for (Key other : {Key::F10, Key::F12, Key::Escape, Key::A, Key::Other}) EXPECT_FALSE(ShortcutCommand(other));

  // The four calls cover both flags completely. Both set has a command of its own, DeleteMarks,
  // and is not one of the single cases winning over the other.
  EXPECT_EQ(DoubleClickCommand(false, false), Command::MarkBlock);
  EXPECT_EQ(DoubleClickCommand(true, false), Command::Cut);
  EXPECT_EQ(DoubleClickCommand(false, true), Command::InsertBookmark);
  EXPECT_EQ(DoubleClickCommand(true, true), Command::DeleteMarks);
}

// The loop takes the enumerators by number from 0 to PlaceFunctionKeyStrip and expects false for
// whatever is not in the list. A command added within that range is therefore tested as blocked
// until it is listed; one placed after PlaceFunctionKeyStrip is not reached.
TEST(CommandRouting, OnlyWindowPlacementAndToolWindowsRunDuringAMessageBox) {
  const std::vector<Command> free = {Command::ShowFunctionKeys, Command::DefaultPosition, Command::ShowSpeedButtons,
                                     Command::PlaceSpeedMenu, Command::PlaceFunctionKeyStrip};
  for (int i = 0; i <= static_cast<int>(Command::PlaceFunctionKeyStrip); ++i) {
    const Command c = static_cast<Command>(i);
    const bool expected = std::find(free.begin(), free.end(), c) != free.end();
    EXPECT_EQ(RunsDuringMessageBox(c), expected) << i;
  }
}

// The document commands: the save question first where the document is replaced, then the right dialog.
TEST(RunCommand, DocumentCommandsAskFirstAndOpenTheirDialogs) {
  // The row "open, changed, yes" runs like this: the question takes Yes, the save dialog opens and
  // is cancelled, and the open dialog must not follow, so only Save is listed.
  struct Case {
    const char* name;
    Command command;
    bool changed;  // unsaved changes before the command
    std::vector<BoxAnswer> answers;
    std::vector<FileDialog> dialogs;  // the dialogs shown, in order
    bool asked;                       // the save question was shown
  } cases[] = {
      {"open, unchanged", Command::Open, false, {}, {FileDialog::Open}, false},
      {"open, changed, cancel", Command::Open, true, {BoxAnswer::Cancel}, {}, true},
      {"open, changed, no", Command::Open, true, {BoxAnswer::No}, {FileDialog::Open}, true},
      // The save dialog is cancelled: no save happened, so the open stops too.
      {"open, changed, yes", Command::Open, true, {BoxAnswer::Yes}, {FileDialog::Save}, true},
      {"open text, changed, yes", Command::OpenText, true, {BoxAnswer::Yes}, {FileDialog::Save}, true},
      {"open text, changed, cancel", Command::OpenText, true, {BoxAnswer::Cancel}, {}, true},
      {"open text, changed, no", Command::OpenText, true, {BoxAnswer::No}, {FileDialog::OpenText}, true},
      {"save", Command::Save, true, {}, {FileDialog::Save}, false},
      {"save as", Command::SaveAs, true, {}, {FileDialog::SaveAs}, false},
      {"save text", Command::SaveText, true, {}, {FileDialog::SaveText}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    SetText(*ed, kTwoChars);
    // Set after the text is placed, so that the row alone decides whether there are unsaved
    // changes.
    ed->state.documentSaved = !c.changed;
    shell.answers.assign(c.answers.begin(), c.answers.end());
    RunCommand(*ed, c.command);
    EXPECT_EQ(shell.dialogs, c.dialogs);
    const std::vector<std::string> texts = shell.Texts();
    // An exact count also catches a question that is put twice for one command.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kAskSaveText), c.asked ? 1 : 0);
    EXPECT_EQ(ed->state.lastPos, 1) << "nothing was opened, so the text stays";
  }
}

// The call is expected exactly once although the answer is Cancel, so it must not depend on a file
// being opened.
TEST(RunCommand, OpenPlacesTheConversionWindowEvenWhenCancelled) {
  TestShell shell;
  auto ed = MakeEditor(shell, 4096);
  ed->state.documentSaved = false;
  shell.answers = {BoxAnswer::Cancel};
  RunCommand(*ed, Command::Open);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "PlaceImeWindow"), 1);
}

// Both runs use the same editor, and the cancelled one has to come first: it needs the text and
// the name still there, and the second run removes them.
TEST(RunCommand, NewEmptiesTheDocumentAfterTheQuestion) {
  TestShell shell;
  auto ed = MakeEditor(shell, 4096);
  SetText(*ed, kTwoChars);
  ed->state.documentSaved = false;
  ed->document.name = "原稿.rxm";

  shell.answers = {BoxAnswer::Cancel};
  RunCommand(*ed, Command::New);
  EXPECT_EQ(ed->state.lastPos, 1);
  EXPECT_EQ(ed->document.name, "原稿.rxm");

  shell.answers = {BoxAnswer::No};
  RunCommand(*ed, Command::New);
  EXPECT_EQ(ed->state.lastPos, kNoPos);
  EXPECT_EQ(ed->document.name, kNewDocumentName);
  EXPECT_EQ(shell.caption, kNewDocumentName);
  EXPECT_TRUE(ed->state.documentSaved);
}

TEST(RunCommand, OptionReserveWritesTheSettingsFile) {
  test::ScratchDir dir;
  TestShell shell;
  auto ed = MakeEditor(shell, 4096);
  // Points the write into the scratch folder, so that no real settings file is touched.
  ed->env.settingsFilePath = (std::filesystem::path(dir.path()) / "RXMWIN.INI").string();
  RunCommand(*ed, Command::OptionReserve);
  // 128 bytes is the size of the settings record, which also forms the first half of a document's
  // header.
  EXPECT_EQ(std::filesystem::file_size(ed->env.settingsFilePath), 128u);
}

// Commands of the window and of later units do nothing to the document here.
TEST(RunCommand, WindowCommandsGoToTheMainWindowAndLeaveTheDocumentAlone) {
  // Exit and ForcedEnd are among these: RunCommand puts no question for them but hands the command
  // to the shell, once.
  for (Command c : {Command::Help, Command::Exit, Command::ForcedEnd, Command::SpotInput}) {
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    SetText(*ed, kTwoChars);
    RunCommand(*ed, c);
    EXPECT_EQ(ed->state.lastPos, 1) << static_cast<int>(c);
    EXPECT_TRUE(shell.boxes.empty()) << static_cast<int>(c);
    EXPECT_TRUE(shell.dialogs.empty()) << static_cast<int>(c);
    EXPECT_EQ(shell.windowCommands, std::vector<Command>{c}) << static_cast<int>(c);
  }
}

// The editor remembers that help was asked for. The third call shows that Menu stays and the
// topics do not alternate.
TEST(Help, FirstRequestOfARunOpensCopyrightThenMenu) {
  TestShell shell;
  auto ed = MakeEditor(shell, 4096);
  EXPECT_STREQ(NextHelpTopic(*ed), "Copyright");
  EXPECT_STREQ(NextHelpTopic(*ed), "Menu");
  EXPECT_STREQ(NextHelpTopic(*ed), "Menu");
}

// Running out of memory or processes shares one plain message. Other codes appear as their number,
// so 2 and 13 are the Linux values of ENOENT and EACCES, and a negative code keeps its sign.
TEST(SecondCopy, StartFailuresAreReportedByCause) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {ENOMEM, "メモリ不足のため起動できませんでした。"},
      {EAGAIN, "メモリ不足のため起動できませんでした。"},
      {ENOENT, "WinExec error, #2"},
      {EACCES, "WinExec error, #13"},
      {-1, "WinExec error, #-1"},
  };
  for (const auto& c : cases) {
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    ReportStartFailure(*ed, c.code);
    // Stops here when no box was shown, because the next lines index the first one.
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].text, c.text);
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Error);
    EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
  }
}

// With an empty document the caret call is the only one expected, even for ScrollCode::Other, so a
// code without a movement must not return early.
TEST(ScrollBar, EveryReportEndsWithTheCaretMoved) {
  for (ScrollCode code : {ScrollCode::LineLeft, ScrollCode::LineRight, ScrollCode::PageLeft, ScrollCode::PageRight,
                          ScrollCode::ThumbPosition, ScrollCode::ThumbTrack, ScrollCode::Other}) {
    TestShell shell;
    auto ed = MakeEditor(shell, 4096);
    RunScroll(*ed, code, 50);
    EXPECT_EQ(shell.calls, std::vector<std::string>{"MoveEditCaret"}) << static_cast<int>(code);
  }
}

}  // namespace
}  // namespace rxm
