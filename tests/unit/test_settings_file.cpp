/*
 * Runs loading and saving of the settings file against real files in a temporary folder, with a
 * shell that collects the message boxes. Loading tells a missing file, which is only noted in
 * ed.process.settingsFileMissing, from one that is unreadable or invalid, which brings a warning.
 * Saving must either replace the file completely or leave the old one as it was, with no temporary
 * file behind. The tests set up one obstacle at a time and then compare boxes, file bytes and the
 * editor's own record.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "FileScratch.h"
#include "SettingsImages.h"
#include "TestShell.h"
#include "app/Lifecycle.h"
#include "settings/SettingsFile.h"

namespace rxm::test {
namespace {

namespace fs = std::filesystem;

const std::string kSavedText1 = "オプションの設定ファイル ";
const std::string kSavedText2 = " を保存しました。\r\rプログラム起動時、この設定が使用されます。";

// An editor as start-up leaves it on this platform, with its settings file in a fresh folder.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place with a unique ending, so it needs a writable string
    // that keeps its length.
    std::string pattern = (fs::temp_directory_path() / "rxm-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ed.env.configDir = dir.string();
    ed.env.settingsFilePath = (dir / "RXMWIN.INI").string();
    StartUpSettings(ed);
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes away write permission on the folder; without giving it back, its contents
    // could not be removed. The error_code overloads keep the cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }

  fs::path IniPath() const { return ed.env.settingsFilePath; }

  TestShell shell;
  test::TestEditor ed{shell};
  fs::path dir;
};

struct FirstStartCase {
  const char* face;
  std::int16_t size;
};

TEST_F(SettingsFileTest, FirstStartWritesTheDefaultRecordSilently) {
  for (const FirstStartCase c : {FirstStartCase{"FixedSys", 14}, FirstStartCase{"System", 10}}) {
    SCOPED_TRACE(c.face);
    ed.settings.bodyFont = {c.face, 0, c.size, 0};
    // With this flag set a successful save shows no message. It is set anew in each pass, so both
    // saves run under the conditions of a first start.
    ed.process.settingsFileMissing = true;
    SaveSettingsFile(ed);
    EXPECT_TRUE(shell.boxes.empty());
    EXPECT_EQ(ReadWholeFile(IniPath()), FirstStartImage(c.face, static_cast<std::uint8_t>(c.size)));
  }
}

// --- Loading -------------------------------------------------------------------------------------

TEST_F(SettingsFileTest, MissingFileIsNotedWithoutMessage) {
  const Settings before = ed.settings;
  EXPECT_FALSE(LoadSettingsFile(ed));
  EXPECT_TRUE(ed.process.settingsFileMissing);
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(ed.settings.ketaSuu, before.ketaSuu);
}

// The images carry a KetaSuu of 30 where the defaults have 20, so any value taken over from a
// refused file would show. The 127-byte file has a correct magic and still gives the read error,
// so the length decides first. Text("ID-RXM7") changes only the seven visible characters and
// leaves the zero behind them.
TEST_F(SettingsFileTest, DamagedFilesWarnWithoutOwnerAndLeaveDefaultsAndFile) {
  Bytes valid = FirstStartImage("FixedSys", 14);
  Poke(valid, 8, {30, 0});  // a KetaSuu the defaults do not have
  Bytes wrongVersion = valid;
  Poke(wrongVersion, 0, Text("ID-RXM7"));
  Bytes noTerminator = valid;
  Poke(noTerminator, 7, {'X'});
  Bytes lowerCase = valid;
  Poke(lowerCase, 0, Text("id-rxm8"));
  struct Case {
    const char* name;
    Bytes content;
    const char* message;
  };
  const Case cases[] = {
      {"127 bytes", Bytes(valid.begin(), valid.end() - 1), "Error, Read Ini file."},
      {"empty", {}, "Error, Read Ini file."},
      {"ID-RXM7", wrongVersion, "Error, Invalid Ini file."},
      {"magic not terminated", noTerminator, "Error, Invalid Ini file."},
      {"magic in lower case", lowerCase, "Error, Invalid Ini file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.boxes.clear();
    WriteFile(IniPath(), c.content);
    EXPECT_FALSE(LoadSettingsFile(ed));
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].text, c.message);
    EXPECT_EQ(shell.boxes[0].owner, BoxOwner::None);
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
    EXPECT_FALSE(ed.process.settingsFileMissing);
    EXPECT_EQ(ed.settings.ketaSuu, 20);
    EXPECT_EQ(ReadWholeFile(IniPath()), c.content);
  }
}

TEST_F(SettingsFileTest, SomethingElseInThePlaceOfTheFileWarnsAsUnreadable) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& at);
  };
  // Opening a pipe for reading normally waits for a writer, so a plain open would hang here.
  // /dev/null opens but yields no bytes. A link to itself fails to open with an error other than
  // "no such file", and must not be taken for a missing file.
  const Case cases[] = {
      {"folder", [](const fs::path& at) { fs::create_directory(at); }},
      {"pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},  // must not block the start
      {"device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
      {"link loop", [](const fs::path& at) { fs::create_symlink(at, at); }},  // there, but never readable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.boxes.clear();
    std::error_code ec;
    fs::remove_all(IniPath(), ec);
    c.make(IniPath());
    EXPECT_FALSE(LoadSettingsFile(ed));
    ASSERT_EQ(shell.Texts(), std::vector<std::string>{"Error, Read Ini file."});
    EXPECT_EQ(shell.boxes[0].owner, BoxOwner::None);
    EXPECT_FALSE(ed.process.settingsFileMissing);  // nor is it replaced at the first paint
  }
}

// A file that is there but may not be read is no missing file: the first paint must not put the defaults
// in its place.
TEST_F(SettingsFileTest, UnreadableFileWarnsAndIsLeftAloneByTheFirstPaint) {
  const Bytes content = FirstStartImage("ＭＳ 明朝", 12);
  WriteFile(IniPath(), content);
  fs::permissions(IniPath(), fs::perms::none);
  // mkdtemp creates the folder for its owner alone; the child's changed user must be able to enter
  // it, so that only the file itself is unreadable.
  fs::permissions(dir, fs::perms(0755));
  // Root may read any file: the start runs in a child that has given root up.
  const pid_t child = fork();
  // The child reports through its exit code: 2 if root could not be given up, 3 if the file stayed
  // readable, 1 if the start behaved wrongly. The group has to change before the user, since
  // afterwards the right to do so is gone. _exit ends the child without running the fixture's
  // teardown, which would delete the folder under the parent.
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    if (access(IniPath().c_str(), R_OK) == 0) _exit(3);
    TestShell s;
    test::TestEditor e{s};
    e.env = ed.env;
    StartUpSettings(e);
    PrepareMainWindow(e);
    RunFirstPaint(e, false, std::nullopt);
    const bool warned =
        s.Texts() == std::vector<std::string>{"Error, Read Ini file."} && s.boxes[0].owner == BoxOwner::None;
    const bool noGreeting = std::count(s.calls.begin(), s.calls.end(), "ShowGreeting") == 0;
    _exit(warned && noGreeting && !e.process.settingsFileMissing ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 2) << "could not give up root";
  ASSERT_NE(WEXITSTATUS(status), 3) << "the file stayed readable";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the start did not warn, or took the file for missing";
  EXPECT_EQ(ReadWholeFile(IniPath()), content);
  // A file put in its place would normally come with other permissions, so this also shows that
  // nothing was rewritten.
  EXPECT_EQ(fs::status(IniPath()).permissions(), fs::perms::none);
}

TEST_F(SettingsFileTest, LongerFileIsReadForItsFirstRecord) {
  Bytes content = FirstStartImage("ＭＳ 明朝", 12);
  Poke(content, 8, {30, 0, 15, 0});
  Poke(content, 45, {1, 2, 3, 4, 5, 6, 7, 8});  // a caret no sound settings file carries
  // Only the first 128 bytes form the record; the rest is filler that loading has to ignore.
  content.resize(300, 0xAB);
  WriteFile(IniPath(), content);
  EXPECT_TRUE(LoadSettingsFile(ed));
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_FALSE(ed.process.settingsFileMissing);
  EXPECT_EQ(ed.settings.ketaSuu, 30);
  EXPECT_EQ(ed.settings.gyouSuu, 15);
  EXPECT_EQ(ed.settings.bodyFont, (FontSpec{"ＭＳ 明朝", 0, 12, 0}));
  EXPECT_EQ(RecordCaret(ed.record), CaretRecord{});
  EXPECT_EQ(ed.bookmarks.lastBookmark, -1);
}

// --- Saving --------------------------------------------------------------------------------------

TEST_F(SettingsFileTest, SaveWritesZeroCaretAndKeepsTheDocumentState) {
  // A document saved with one bookmark and the caret at the top of a page, then edited on.
  ed.state.lastPos = 1000;
  ed.page.pageStart = 400;
  ed.bookmarks.slots[0] = 10;
  ed.bookmarks.lastBookmark = 0;
  // Fixes the record and the saved bookmarks as they belong to the document. The edits after it
  // exist only in the live state, so the file must show the new KetaSuu of 24 while the record
  // keeps the captured bytes.
  CaptureSettings(ed);
  ed.bookmarks.slots[1] = 500;
  ed.bookmarks.lastBookmark = 1;
  ed.state.caretLine = 3;
  ed.state.caretCell = 5;
  ed.settings.ketaSuu = 24;
  const Bytes recordBefore = RecordBytes(ed.record);
  const SavedBookmarks savedBefore = ed.savedBookmarks;

  SaveSettingsFile(ed);

  const Bytes file = ReadWholeFile(IniPath());
  ASSERT_EQ(file.size(), 128u);
  EXPECT_EQ(Bytes(file.begin() + 45, file.begin() + 53), Bytes(8, 0));
  EXPECT_EQ(file[8], 24);
  EXPECT_EQ(RecordBytes(ed.record), recordBefore);
  EXPECT_EQ(ed.savedBookmarks.slots, savedBefore.slots);
  EXPECT_EQ(ed.bookmarks.slots[1], 500);
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, kSavedText1 + IniPath().string() + kSavedText2);
  EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Information);

  // What was saved is what the next start reads.
  TestShell shell2;
  test::TestEditor next{shell2};
  next.env.settingsFilePath = IniPath().string();
  EXPECT_TRUE(LoadSettingsFile(next));
  EXPECT_EQ(next.settings.ketaSuu, 24);
  EXPECT_EQ(next.settings.bodyFont, ed.settings.bodyFont);
}

TEST_F(SettingsFileTest, SaveReplacesAnOldFileAndLeavesNoTemporaryBehind) {
  // The old file is longer than a record, so writing over its start would leave 500 bytes; the
  // size of 128 below shows a real replacement.
  WriteFile(IniPath(), Bytes(500, 0x55));
  ed.settings.gyouSuu = 12;
  SaveSettingsFile(ed);
  const Bytes file = ReadWholeFile(IniPath());
  ASSERT_EQ(file.size(), 128u);
  EXPECT_EQ(file[10], 12);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, FolderThatCannotTakeTheFileGivesCreateError) {
  const Bytes recordBefore = RecordBytes(ed.record);
  ed.env.settingsFilePath = (dir / "missing" / "RXMWIN.INI").string();
  SaveSettingsFile(ed);
  ASSERT_EQ(shell.Texts(), std::vector<std::string>{"Error, Create Ini file."});
  EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
  EXPECT_EQ(RecordBytes(ed.record), recordBefore);
}

TEST_F(SettingsFileTest, ReadOnlyFolderKeepsTheOldFile) {
  const Bytes old(128, 0x33);
  WriteFile(IniPath(), old);
  // The file itself stays writable, but no new one can be created beside it. The save has to fail
  // there and not fall back to writing into the old file. Root passes the access check, hence the
  // skip.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions are not enforced for this user";
  SaveSettingsFile(ed);
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Create Ini file."});
  EXPECT_EQ(ReadWholeFile(IniPath()), old);
}

TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFileAndTheDocumentState) {
  const Bytes old(128, 0x33);
  WriteFile(IniPath(), old);
  ed.page.pageStart = 40;
  const Bytes recordBefore = RecordBytes(ed.record);
  // A file-size limit below one record makes the write stop half way.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal ignored
  // the write fails with an error instead: 64 of the 128 bytes fit, and the rest is refused.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  SaveSettingsFile(ed);
  // The limit holds for the whole process, so it is lifted before anything else is written, and
  // before the signal gets its old handler back. Only the soft limit was lowered, so raising it
  // again needs no privilege.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Write Ini file."});
  EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
  EXPECT_EQ(ReadWholeFile(IniPath()), old);
  EXPECT_EQ(RecordBytes(ed.record), recordBefore);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsFileTest, FailedRenameGivesWriteErrorEvenWhenSilent) {
  // A file cannot be renamed onto a folder, so the save gets as far as its last step and fails
  // there. The flag suppresses only the success message, not the error, and the single remaining
  // entry is the folder itself.
  fs::create_directories(IniPath() / "occupied");  // a folder where the file should go
  ed.process.settingsFileMissing = true;
  SaveSettingsFile(ed);
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Write Ini file."});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace rxm::test
