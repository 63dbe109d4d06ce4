/*
 * Takes an editor through its life against a recording shell: StartUp reads its surroundings from
 * a StartupEnvironment and obtains the work blocks, PrepareMainWindow follows once it has
 * succeeded, and RunFirstPaint then writes missing settings and greets. Each start uses a scratch
 * folder for its settings, and a replaceable allocator lets the tests refuse chosen blocks. The
 * second half works on a fixture holding a short saved document and checks what counts as a
 * change, which questions are asked and what a new document resets. Scripted answers in the shell
 * stand for the user.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "TestShell.h"
#include "app/Lifecycle.h"
#include "app/UnsavedChanges.h"
#include "settings/DocumentFields.h"

namespace rxm {
namespace {

namespace fs = std::filesystem;
using test::TestShell;

using TempDir = test::ScratchDir;

// The other fields keep their defaults. The scratch folder keeps the tests away from the settings
// of the user who runs them.
StartupEnvironment EnvIn(const TempDir& dir) {
  StartupEnvironment env;
  env.configDir = dir.path();
  return env;
}

// Each block refused in turn: its message, nothing left allocated, the program ends.
TEST(StartUp, EachAllocationFailureShowsItsMessageAndReleasesEverything) {
  const struct {
    WorkBlock refused;
    const char* message;
  } cases[] = {
      {WorkBlock::BufferM, "ワークバッファ(M)を確保できませんでした。\r\rプログラムを終了します。"},
      {WorkBlock::BufferS, "ワークバッファ(S)を確保できませんでした。\r\rプログラムを終了します。"},
      {WorkBlock::BufferO, "ワークバッファ(O)を確保できませんでした。\r\rプログラムを終了します。"},
      {WorkBlock::PageStarts, "ページの作業領域を確保できませんでした。\r\rプログラムを終了します。"},
      {WorkBlock::ImeRequest, "ＩＭＥの作業領域を確保できませんでした。\r\rプログラムを終了します。"},
      {WorkBlock::Text, "テキストバッファを確保できませんでした。\r\rプログラムを終了します。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    TestShell shell;
    test::TestEditor ed(shell);
    StartupEnvironment env = EnvIn(dir);
    // One block is refused and the others are granted, so whatever was obtained before the refusal
    // has to be given back. The checks on text, bufferM, imeRequest and pageStarts below look for
    // leftovers.
    env.allocate = [&](WorkBlock b, std::size_t) { return b != c.refused; };
    EXPECT_FALSE(StartUp(ed, env));
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].text, c.message);
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Error);
    // StartUp runs before PrepareMainWindow, so its boxes have no owner.
    EXPECT_EQ(shell.boxes[0].owner, BoxOwner::None);
    EXPECT_FALSE(ed.text.bytes);
    EXPECT_FALSE(ed.work.bufferM);
    EXPECT_FALSE(ed.work.imeRequest);
    EXPECT_TRUE(ed.page.pageStarts.empty());
    ReleaseWorkBuffers(ed);  // a second release does nothing
  }
}

TEST(StartUp, TextBufferFallsBackToTheLargestSizeThatCanBeHad) {
  const struct {
    std::int32_t largestAvailable;
    std::int32_t expected;
  } cases[] = {{2097152, 2097152}, {1048576, 1048576}, {524288, 524288}, {262144, 262144}};
  for (const auto& c : cases) {
    TempDir dir;
    TestShell shell;
    test::TestEditor ed(shell);
    StartupEnvironment env = EnvIn(dir);
    // The limit applies to the text block alone. In the third row requests above 524288 bytes are
    // refused, and the capacity must end at exactly 524288. The smallest size tried here is
    // 262144.
    env.allocate = [&](WorkBlock b, std::size_t n) {
      return b != WorkBlock::Text || static_cast<std::int32_t>(n) <= c.largestAvailable;
    };
    ASSERT_TRUE(StartUp(ed, env));
    EXPECT_EQ(ed.text.capacity, c.expected);
    EXPECT_TRUE(shell.boxes.empty()) << "a smaller buffer is no error";
    // A last position of -1 stands for an empty text.
    EXPECT_EQ(ed.state.lastPos, -1);
    EXPECT_TRUE(ed.state.documentSaved);
  }
}

TEST(StartUp, NoConfigurationFolderEndsBeforeAnythingIsAllocated) {
  TestShell shell;
  test::TestEditor ed(shell);
  StartupEnvironment env;
  // The missing folder is a nullopt. StartUp must then report it and return false without a text
  // buffer.
  env.configDir = std::nullopt;
  EXPECT_FALSE(StartUp(ed, env));
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, "Windows directory を得ることができませんでした。\r\rプログラムを終了します。");
  EXPECT_FALSE(ed.text.bytes);
}

TEST(StartUp, DefaultFontAndMagicFollowTheSystem) {
  for (bool old : {false, true}) {
    TempDir dir;
    TestShell shell;
    shell.oldWindows = old;
    test::TestEditor ed(shell);
    ASSERT_TRUE(StartUp(ed, EnvIn(dir)));
    PrepareMainWindow(ed);
    EXPECT_EQ(ed.settings.bodyFont.name, old ? "System" : "FixedSys");
    EXPECT_EQ(ed.settings.bodyFont.size, old ? 10 : 14);
    // The length 8 is given on both sides because the magic ends in a zero byte, which would
    // otherwise cut the string after seven characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ed.record.bytes.data()), 8), std::string("ID-RXM8\0", 8));
  }
}

TEST(StartUp, LowColourDisplayWarnsUnlessTheMarkerFileExists) {
  for (bool marker : {false, true}) {
    TempDir dir;
    // The temporary stream is closed at the end of this statement, so the file exists before
    // StartUp looks for it. It stays empty: being there is enough.
    if (marker) std::ofstream(dir.path() + "/RXMCOLOR.16") << "";
    TestShell shell;
    test::TestEditor ed(shell);
    StartupEnvironment env = EnvIn(dir);
    env.screenDepthBits = 4;
    ASSERT_TRUE(StartUp(ed, env));
    // The marker silences the box and nothing else. The flag and the two replacement colours are
    // the same in both rounds.
    EXPECT_TRUE(ed.env.lowColorDisplay);
    EXPECT_EQ(ed.settings.keiColor, 7);
    EXPECT_EQ(ed.settings.bkColor, 19);
    if (marker) {
      EXPECT_TRUE(shell.boxes.empty());
    } else {
      ASSERT_EQ(shell.boxes.size(), 1u);
      EXPECT_EQ(shell.boxes[0].text,
                "２５６色以上の表示機能を必要とします。\r\rプログラムは、正しい色を表示しません。");
      EXPECT_EQ(shell.boxes[0].owner, BoxOwner::None);
    }
  }
}

// The first paint of a fresh user writes the settings file without a word and greets once.
TEST(FirstPaint, MissingSettingsFileIsWrittenSilentlyAndGreets) {
  TempDir dir;
  TestShell shell;
  test::TestEditor ed(shell);
  ASSERT_TRUE(StartUp(ed, EnvIn(dir)));
  PrepareMainWindow(ed);
  EXPECT_TRUE(ed.process.settingsFileMissing);
  // The second argument tells whether Shift is held. This call needs StartUp and PrepareMainWindow
  // before it, and it clears the missing flag once the file is written.
  RunFirstPaint(ed, false, std::nullopt);
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(fs::file_size(dir.path() + "/RXMWIN.INI"), 128u);
  EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "ShowGreeting"), 1);
  EXPECT_FALSE(ed.process.settingsFileMissing);
  EXPECT_EQ(shell.caption, "新規作成.rxm");

  // The next start finds the file: no greeting unless Shift is held.
  for (bool shift : {false, true}) {
    // A new shell and a new editor on the same folder act as a second start of the program; only
    // the settings file carries over.
    TestShell again;
    test::TestEditor ed2(again);
    ASSERT_TRUE(StartUp(ed2, EnvIn(dir)));
    PrepareMainWindow(ed2);
    RunFirstPaint(ed2, shift, std::nullopt);
    EXPECT_EQ(std::count(again.calls.begin(), again.calls.end(), "ShowGreeting"), shift ? 1 : 0);
    EXPECT_TRUE(again.boxes.empty());
  }
}

// Each test starts with a saved text of three double-byte characters. The saved flag is set last,
// so nothing done while building the document can leave it marked as changed. The shell is
// declared before the editor made with it, so it is destroyed after the editor.
class Unsaved : public ::testing::Test {
 protected:
  void SetUp() override {
    ed = test::MakeEditor(shell, 262144);
    test::SetText(*ed, "\x82\xA0\x82\xA2\x82\xA4");
    ClearDocumentFields(*ed);
    ed->state.documentSaved = true;
  }
  TestShell shell;
  std::unique_ptr<Editor> ed;
};

// Each cause is switched on alone and taken back before the next, so no check passes because of an
// earlier one. PosUpdateQuery stays on from here, which does no harm once the caret is back at 0.
// A bookmark slot holding -1 is empty.
TEST_F(Unsaved, WhatCountsAsAChange) {
  EXPECT_FALSE(HasUnsavedChanges(*ed));

  ed->state.caretCell = 2;  // the caret alone counts only with PosUpdateQuery
  EXPECT_FALSE(HasUnsavedChanges(*ed));
  ed->settings.posUpdateQuery = true;
  EXPECT_TRUE(HasUnsavedChanges(*ed));
  ed->state.caretCell = 0;
  EXPECT_FALSE(HasUnsavedChanges(*ed));

  ed->bookmarks.slots[31] = 1;  // any slot, even the last
  EXPECT_TRUE(HasUnsavedChanges(*ed));
  ed->bookmarks.slots[31] = -1;

  ed->state.documentSaved = false;
  EXPECT_TRUE(HasUnsavedChanges(*ed));
}

TEST_F(Unsaved, UnchangedDocumentEndsWithoutAQuestion) {
  EXPECT_TRUE(QueryEnd(*ed));
  EXPECT_TRUE(AskSaveChanges(*ed));
  EXPECT_TRUE(shell.boxes.empty());
}

// Cancel stops at the first question. No leads to a second one, whose answer decides. Yes tries to
// save, and the window may close only if that worked.
TEST_F(Unsaved, CloseQueryAnswers) {
  const struct {
    std::vector<BoxAnswer> answers;
    bool mayEnd;
    std::size_t boxes;
  } cases[] = {
      {{BoxAnswer::Cancel}, false, 1},
      {{BoxAnswer::No, BoxAnswer::Yes}, true, 2},
      {{BoxAnswer::No, BoxAnswer::No}, false, 2},
      {{BoxAnswer::Yes}, false, 1},  // the save dialog is cancelled: nothing saved, the window stays
  };
  for (const auto& c : cases) {
    // The rows share one fixture, so the boxes, the answers and the unsaved flag are set anew each
    // time.
    shell.boxes.clear();
    shell.answers.assign(c.answers.begin(), c.answers.end());
    ed->state.documentSaved = false;
    EXPECT_EQ(QueryEnd(*ed), c.mayEnd);
    ASSERT_EQ(shell.boxes.size(), c.boxes);
    EXPECT_EQ(shell.boxes[0].text, "文書は更新されています，保存しますか？");
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::WarningYesNoCancel);
    if (c.boxes == 2) {
      EXPECT_EQ(shell.boxes[1].text, "『紙燕』を終了します。");
      EXPECT_EQ(shell.boxes[1].style, BoxStyle::InformationYesNo);
    }
  }
}

// Here No is enough to go on with a single answer, while QueryEnd asks again before ending.
TEST_F(Unsaved, AskSaveChangesGoesOnUnlessCancelled) {
  const struct {
    BoxAnswer answer;
    bool goOn;
  } cases[] = {{BoxAnswer::Yes, true}, {BoxAnswer::No, true}, {BoxAnswer::Cancel, false}};
  const test::ScratchDir dir;
  for (const auto& c : cases) {
    // The flag is set back for each row, as the save in the Yes row would otherwise leave nothing
    // to ask about.
    ed->state.documentSaved = false;
    shell.answers = {c.answer};
    shell.dialogAnswers = {dir / "saved.rxm"};  // Yes goes on once the save has happened
    EXPECT_EQ(AskSaveChanges(*ed), c.goOn);
  }
}

TEST_F(Unsaved, NewDocumentEmptiesTextAndBookmarksButKeepsSettings) {
  ed->settings.ketaSuu = 10;
  // The bookmark makes the document count as changed although the saved flag is still true, so
  // NewDocument has a question to ask. No throws the changes away, and the bookmark must be gone
  // afterwards or the new document would count as changed too.
  ed->bookmarks.slots[0] = 1;
  ed->bookmarks.lastBookmark = 0;
  ed->state.marks = {0, 1};
  shell.answers = {BoxAnswer::No};
  NewDocument(*ed);
  EXPECT_EQ(ed->state.lastPos, -1);
  EXPECT_EQ(ed->bookmarks.lastBookmark, -1);
  EXPECT_EQ(ed->state.marks.begin, -1);
  EXPECT_EQ(ed->settings.ketaSuu, 10);
  EXPECT_TRUE(ed->state.documentSaved);
  EXPECT_FALSE(HasUnsavedChanges(*ed));
  EXPECT_EQ(shell.caption, "新規作成.rxm");
  EXPECT_EQ(shell.cellsInUse, 0);
}

}  // namespace
}  // namespace rxm
