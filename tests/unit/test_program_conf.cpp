// rxmwin.conf: the program's own options file, and the options commands that keep it.
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "settings/OptionValues.h"
#include "settings/Options.h"
#include "settings/ProgramConf.h"

namespace rxm::test {
namespace {

// Copies the bytes unchanged, so a carriage return left in the written file would still fail the
// comparison.
std::string Text(const Bytes& b) { return {b.begin(), b.end()}; }

// The key is matched case-sensitively, spaces around key and value are dropped, and of the values
// tried only 1 turns the option on. The text needs neither a final line end nor an equals sign in
// every line.
TEST(ProgramConf, WhatALineTurnsOn) {
  const struct {
    const char* text;
    bool on;
  } cases[] = {
      {"", false},
      {"HangingPunctuation=1\n", true},
      {"HangingPunctuation=1", true},  // no line end
      {"HangingPunctuation=1\r\n", true},
      {" HangingPunctuation = 1 \n", true},
      {"HangingPunctuation=0\n", false},
      {"HangingPunctuation=1\nHangingPunctuation=0\n", false},  // the last line counts
      {"HangingPunctuation=yes\n", false},
      {"HangingPunctuation=\n", false},
      {"hangingpunctuation=1\n", false},
      {"Other=1\n", false},
      {"\xff\xfe garbage without an equals sign", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseProgramConf(c.text).hangingPunctuation, c.on);
  }
}

// The first line with the key is rewritten where it stands, later ones are dropped, and a missing
// key is appended at the end. In the last case two CRLF lines with 1 become the single line
// HangingPunctuation=0 ended by a bare line feed, with Z= still after it. B=2 without a line end
// gains one.
TEST(ProgramConf, AWriteKeepsTheLinesItDoesNotKnow) {
  const struct {
    const char* old;
    bool on;
    const char* written;
  } cases[] = {
      {"", true, "HangingPunctuation=1\n"},
      {"Future=abc\n# a note\n", false, "Future=abc\n# a note\nHangingPunctuation=0\n"},
      {"A=1\nHangingPunctuation=0\nB=2", true, "A=1\nHangingPunctuation=1\nB=2\n"},
      {"HangingPunctuation=1\r\nHangingPunctuation=1\nZ=\n", false, "HangingPunctuation=0\nZ=\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old);
    EXPECT_EQ(UpdateProgramConf(c.old, {.hangingPunctuation = c.on}), c.written);
  }
}

class ProgramConfFile : public testing::Test {
 protected:
  // Runs once the members are built, so ed exists here. Pointing configDir at the scratch folder
  // makes load and save use the file that Path() names.
  void SetUp() override { ed->env.configDir = dir.path(); }
  std::string Path() const { return dir / "rxmwin.conf"; }

  ScratchDir dir;
  TestShell shell;
  // Built from shell, so it must stay declared after it; members are also destroyed in reverse
  // order, which ends the editor first.
  std::unique_ptr<Editor> ed = MakeEditor(shell, 1 << 16);
};

TEST_F(ProgramConfFile, MissingOrDamagedFilesGiveTheDefaultsSilently) {
  const struct {
    const char* what;
    std::optional<Bytes> file;
  } cases[] = {
      {"missing", std::nullopt},
      {"a NUL byte", Bytes{'H', 'a', 0, '=', '1'}},
      {"too large", Bytes(70000, 'x')},
      {"nonsense", ToBytes("HangingPunctuation=2\n\x01\x02")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the file of the case before; the missing case depends on it.
    std::filesystem::remove(Path());
    if (c.file) WriteFile(Path(), *c.file);
    // Starts from the opposite of the default, so a load that left the option alone would fail.
    ed->options.hangingPunctuation = true;
    LoadProgramConf(*ed);
    EXPECT_FALSE(ed->options.hangingPunctuation);
    EXPECT_TRUE(shell.boxes.empty());
  }
  // A folder where the file should be is no file either.
  std::filesystem::remove(Path());
  std::filesystem::create_directory(Path());
  LoadProgramConf(*ed);
  EXPECT_FALSE(ed->options.hangingPunctuation);
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_FALSE(SaveProgramConf(*ed));
}

TEST_F(ProgramConfFile, WrittenWholeAndReadBack) {
  WriteFile(Path(), ToBytes("Later=7\n"));
  ed->options.hangingPunctuation = true;
  ASSERT_TRUE(SaveProgramConf(*ed));
  EXPECT_EQ(Text(ReadWholeFile(Path())), "Later=7\nHangingPunctuation=1\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"rxmwin.conf"});  // no temporary file left
  // Back to the defaults, so the true expected below can come only from the file.
  ed->options = {};
  LoadProgramConf(*ed);
  EXPECT_TRUE(ed->options.hangingPunctuation);
}

TEST_F(ProgramConfFile, TheOptionsDialogAndTheResetKeepIt) {
  // OK with the box unchanged writes nothing.
  shell.onOptions = [](OptionValues&) { return true; };
  ApplyOptions(*ed);
  EXPECT_FALSE(std::filesystem::exists(Path()));
  // Checked: on at once and kept.
  shell.onOptions = [](OptionValues& v) {
    // The dialog is handed the option's present value, still off after the first OK.
    EXPECT_FALSE(v.hangingPunctuation);
    v.hangingPunctuation = true;
    return true;
  };
  ApplyOptions(*ed);
  EXPECT_TRUE(ed->options.hangingPunctuation);
  EXPECT_EQ(Text(ReadWholeFile(Path())), "HangingPunctuation=1\n");
  // Cancel keeps it as it is.
  shell.onOptions = [](OptionValues& v) {
    // Changes the dialog's values and then returns false, which shows that they reach the editor
    // only on OK.
    v.hangingPunctuation = false;
    return false;
  };
  ApplyOptions(*ed);
  EXPECT_TRUE(ed->options.hangingPunctuation);
  // The reset of every option turns it off too.
  shell.boxes.clear();
  shell.answers = {BoxAnswer::Yes};
  InitializeOptions(*ed);
  EXPECT_FALSE(ed->options.hangingPunctuation);
  // The reset rewrites the line as 0 rather than removing it or the file.
  EXPECT_EQ(Text(ReadWholeFile(Path())), "HangingPunctuation=0\n");
}

}  // namespace
}  // namespace rxm::test
