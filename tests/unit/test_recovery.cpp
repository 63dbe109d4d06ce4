#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "RecoveryWorld.h"
#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "app/UnsavedChanges.h"
#include "layout/PageMap.h"

namespace rxm::test {
namespace {

// The copy appears with the first unsaved change, private, under this process's name, and goes with every
// way its changes are saved or given up; a question that keeps the changes keeps the copy.
TEST(RecoveryCopy, FollowsTheUnsavedChangesUntilTheyAreSavedOrGivenUp) {
  const struct {
    const char* what;
    std::deque<BoxAnswer> answers;
    std::function<void(RecoveryWorld&)> act;
    bool gone;
  } cases[] = {
      {"saved",
       {},
       [](RecoveryWorld& t) {
         t.shell.dialogAnswers.push_back(t.scratch / "saved.rxm");
         RunCommand(*t.ed, Command::Save);
       },
       true},
      {"New answered No", {BoxAnswer::No}, [](RecoveryWorld& t) { RunCommand(*t.ed, Command::New); }, true},
      {"Open answered No", {BoxAnswer::No}, [](RecoveryWorld& t) { RunCommand(*t.ed, Command::Open); }, true},
      {"Open text answered No", {BoxAnswer::No}, [](RecoveryWorld& t) { RunCommand(*t.ed, Command::OpenText); }, true},
      {"close answered No", {BoxAnswer::No, BoxAnswer::Yes}, [](RecoveryWorld& t) { QueryEnd(*t.ed); }, true},
      {"normal end", {}, [](RecoveryWorld& t) { EndRecovery(*t.ed); }, true},
      {"close answered No, then kept open",
       {BoxAnswer::No, BoxAnswer::No},
       [](RecoveryWorld& t) { QueryEnd(*t.ed); },
       false},
      {"close cancelled", {BoxAnswer::Cancel}, [](RecoveryWorld& t) { QueryEnd(*t.ed); }, false},
      {"New cancelled", {BoxAnswer::Cancel}, [](RecoveryWorld& t) { RunCommand(*t.ed, Command::New); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecoveryWorld w;
    w.Tick();
    EXPECT_TRUE(w.FolderNames().empty()) << "no copy of a document without changes";

    w.Type();
    w.Tick();
    EXPECT_EQ(w.FolderNames(), std::vector<std::string>{RecoveryFileName(ThisProcess())});
    const std::optional<RecoveryCopy> copy = w.OwnCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->snapshot.document, TakeRecoverySnapshot(*w.ed).document);
    EXPECT_EQ(copy->entry.owner, ThisProcess());
    struct stat st {};
    ASSERT_EQ(::stat(w.writer->CopyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(w.Folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    w.shell.answers.assign(c.answers.begin(), c.answers.end());
    c.act(w);
    w.writer->Flush();
    EXPECT_EQ(w.FolderNames().empty(), c.gone);
  }
}

// A copy is made aside: the saved baselines stay, so a change of the bookmarks alone still counts, and
// undoing it takes the copy away.
TEST_F(RecoveryTest, CopyLeavesTheUnsavedChangesTestAlone) {
  SetText(*ed, "\x82\xA0\x82\xA2");
  RepaintPage(*ed, true);
  ed->bookmarks.slots[0] = 1;
  ed->bookmarks.lastBookmark = 0;
  ASSERT_TRUE(HasUnsavedChanges(*ed));
  Tick();
  ASSERT_TRUE(OwnCopy());
  EXPECT_TRUE(HasUnsavedChanges(*ed));
  EXPECT_EQ(ed->savedBookmarks.slots[0], kNoPos);

  ed->bookmarks.slots[0] = kNoPos;
  ed->bookmarks.lastBookmark = -1;
  ASSERT_FALSE(HasUnsavedChanges(*ed));
  Tick(1000);
  EXPECT_TRUE(FolderNames().empty());
}

// While typing goes on, every change is in the copy within five seconds of ticks a second apart; with no
// change the copy is not written again.
TEST_F(RecoveryTest, EveryChangeReachesTheCopyWithinFiveSeconds) {
  Type();
  Tick(0);
  const std::int64_t first = OwnCopy()->entry.writtenMs;
  for (int i = 0; i < 10; ++i) Tick(1000);
  EXPECT_EQ(OwnCopy()->entry.writtenMs, first) << "nothing changed";

  // Each change comes some milliseconds after a tick; the ticks stay a second apart.
  for (const std::uint32_t after : {1u, 1u, 300u, 999u, 500u, 1u}) {
    SCOPED_TRACE(after);
    const std::uint32_t changedAt = shell.ticks + after;
    Type();
    do {
      Tick(1000);
    } while (OwnCopy()->snapshot.document != TakeRecoverySnapshot(*ed).document && shell.ticks - changedAt < 10000);
    EXPECT_LE(shell.ticks - changedAt, 5000u);
    EXPECT_EQ(OwnCopy()->snapshot.document, TakeRecoverySnapshot(*ed).document);
  }
}

// A crash's copy comes back exactly: the text, every setting, the bookmarks and the caret, under its own name
// and path, unsaved; the command line's document is not opened; the copy moves to this run.
TEST_F(RecoveryTest, CrashedRunsCopyIsRestoredByteForByteAsUnsaved) {
  TestShell crashedShell;
  auto crashed = StartedEditor(crashedShell);
  std::string text;
  for (int i = 0; i < 700; ++i) text += i % 37 == 36 ? std::string("\r\n") : std::string("\x8A\xBF");
  text += "ab";  // a cell of two half-width characters
  SetText(*crashed, text);
  crashed->settings.keiColor = 3;
  crashed->settings.hSpace = 11;
  crashed->settings.kaigyouMarkType = 1;
  crashed->settings.quotationType = 2;
  crashed->settings.bodyFont = FontSpec{"ＭＳ 明朝", 0x00102030, 18, 1};
  RepaintPage(*crashed, true);
  SeekPage(*crashed, 450);
  RepaintPage(*crashed, true);
  ASSERT_GT(crashed->page.pageStart, 0);
  crashed->state.caretLine = 3;
  crashed->state.caretCell = 5;
  crashed->bookmarks.slots.fill(kNoPos);
  crashed->bookmarks.slots[0] = 2;
  crashed->bookmarks.slots[1] = 40;
  crashed->bookmarks.slots[2] = 650;
  crashed->bookmarks.lastBookmark = 2;
  crashed->document = {"原稿 一.rxm", "/home/writer/原稿 一.rxm", {}, {}};
  VariantCounts yen;  // the text's backslash code came in as ¥, and goes out as ¥ again
  yen.Note(SharedCodeIndex(0x5C), true);
  crashed->document.variants.Take(yen);
  crashed->state.documentSaved = false;
  const std::string old = PlaceCrashedCopy(*crashed, 1000);

  // Yes to the copy; No to the quotation type the restored font's name would rather have.
  shell.answers = {BoxAnswer::Yes, BoxAnswer::No};
  RunFirstPaint(*ed, false, PlaceDocument("command line.rxm", "\x82\xA0"));
  writer->Flush();

  ASSERT_EQ(shell.boxes.size(), 2u);
  EXPECT_EQ(shell.boxes[0].text, Question("原稿 一.rxm"));
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::WarningYesNo);
  EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
  EXPECT_TRUE(shell.dialogs.empty());

  const RecoverySnapshot want = TakeRecoverySnapshot(*crashed);
  EXPECT_EQ(TakeRecoverySnapshot(*ed).document, want.document);  // header (settings, caret, bookmarks), cells
  EXPECT_EQ(ed->state.lastPos, crashed->state.lastPos);
  EXPECT_EQ(ed->settings.bodyFont, crashed->settings.bodyFont);
  EXPECT_EQ(ed->bookmarks.slots, crashed->bookmarks.slots);
  EXPECT_EQ(ed->bookmarks.lastBookmark, 2);
  EXPECT_EQ(ed->page.pageStart, crashed->page.pageStart);
  EXPECT_EQ(ed->state.caretLine, 3);
  EXPECT_EQ(ed->state.caretCell, 5);
  EXPECT_EQ(ed->document.name, "原稿 一.rxm");
  EXPECT_EQ(ed->document.path, "/home/writer/原稿 一.rxm");
  EXPECT_EQ(shell.caption, "原稿 一.rxm");
  EXPECT_EQ(ed->document.variants.CharOf(SharedCodeIndex(0x5C)), U'\u00A5');
  EXPECT_EQ(ed->document.variants.Choices(), crashed->document.variants.Choices());
  EXPECT_TRUE(HasUnsavedChanges(*ed));

  EXPECT_FALSE(fs::exists(old));
  const std::optional<RecoveryCopy> own = OwnCopy();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->snapshot.document, want.document);
  EXPECT_EQ(own->snapshot.name, "原稿 一.rxm");
}

// Copies are offered newest first, one at a time; No deletes one and goes on, Yes stops at it; when every
// one is declined the command line's document opens.
TEST(RecoveryOffer, CopiesComeNewestFirstAndNoDeletesEach) {
  const struct {
    std::deque<BoxAnswer> answers;
    std::vector<std::string> asked;
    std::string document;  // the current document afterwards
    std::vector<bool> remaining;
  } cases[] = {
      {{BoxAnswer::No, BoxAnswer::Yes}, {"新.rxm", "中.rxm"}, "中.rxm", {false, false, true}},
      {{BoxAnswer::Yes}, {"新.rxm"}, "新.rxm", {false, true, true}},
      {{BoxAnswer::No, BoxAnswer::No, BoxAnswer::No}, {"新.rxm", "中.rxm", "古.rxm"}, "cmd.rxm", {false, false, false}},
  };
  for (const auto& c : cases) {
    RecoveryWorld w;
    std::vector<std::string> files;
    for (const auto& [name, ms] : {std::pair{"新.rxm", 3000}, {"中.rxm", 2000}, {"古.rxm", 1000}}) {
      TestShell s;
      auto source = StartedEditor(s);
      SetText(*source, "\x82\xA0");
      source->document = {name, "", {}, {}};
      files.push_back(w.PlaceCrashedCopy(*source, ms));
    }
    w.shell.answers.assign(c.answers.begin(), c.answers.end());
    RunFirstPaint(*w.ed, false, w.PlaceDocument("cmd.rxm", "\x82\xA2"));
    w.writer->Flush();
    std::vector<std::string> want;
    for (const auto& n : c.asked) want.push_back(Question(n));
    EXPECT_EQ(w.shell.Texts(), want);
    EXPECT_EQ(w.ed->document.name, c.document);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(fs::exists(files[i]), c.remaining[i]) << files[i];
  }
}

// A copy another start is offering at this moment is passed over; once it lets go, the copy is offered here.
TEST_F(RecoveryTest, ACopyBeingOfferedElsewhereIsPassedOver) {
  TestShell s;
  auto source = StartedEditor(s);
  SetText(*source, "\x82\xA0");
  source->document = {"二重.rxm", "", {}, {}};
  const std::string file = PlaceCrashedCopy(*source, 1000);
  {
    const RecoveryClaim elsewhere(file);
    ASSERT_TRUE(elsewhere.Held());
    EXPECT_FALSE(RecoveryClaim(file).Held());
    EXPECT_FALSE(OfferRecoveryCopies(*ed));
    EXPECT_TRUE(shell.boxes.empty());
  }
  shell.answers = {BoxAnswer::No};
  EXPECT_FALSE(OfferRecoveryCopies(*ed));
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{Question("二重.rxm")});
  EXPECT_FALSE(fs::exists(file));
}

// Whether a copy's owner still runs: the very process, not merely one with its id; another machine's run
// cannot be told, but a boot id of this machine's under another name is this machine renamed.
TEST(RecoveryOwner, RunsOnlyWhileThatVeryProcessRuns) {
  Child running;
  Child zombie;
  zombie.Kill();
  const RecoveryOwner self = ThisProcess();
  ASSERT_NE(self.startTime, 0u);
  ASSERT_FALSE(self.bootId.empty());
  const auto with = [](RecoveryOwner owner, const char* host, const char* bootId) {
    if (host) owner.host = host;
    if (bootId) owner.bootId = bootId;
    return owner;
  };
  RecoveryOwner laterProcess = self;
  ++laterProcess.startTime;
  const char* otherBoot = "00000000-0000-0000-0000-000000000000";
  const struct {
    const char* what;
    RecoveryOwner owner;
    OwnerState state;
  } cases[] = {
      {"this process", self, OwnerState::Running},
      {"a running child", running.Owner(), OwnerState::Running},
      {"a crashed run", CrashedRun(), OwnerState::Ended},
      {"a killed child not yet reaped", zombie.Owner(), OwnerState::Ended},
      {"a later process with the same id", laterProcess, OwnerState::Ended},
      {"a run before the last boot", with(self, nullptr, otherBoot), OwnerState::Ended},
      {"another machine's run", with(CrashedRun(), "elsewhere", otherBoot), OwnerState::Unknown},
      {"another machine's, of the same process id", with(self, "elsewhere", otherBoot), OwnerState::Unknown},
      {"a crashed run before this machine was renamed", with(CrashedRun(), "old-name", nullptr), OwnerState::Ended},
      {"a running child before the rename", with(running.Owner(), "old-name", nullptr), OwnerState::Running},
  };
  for (const auto& c : cases) EXPECT_EQ(StateOfOwner(c.owner), c.state) << c.what;
}

// A copy that cannot be written is told once in the run, as a notice; typing goes on, and a copy written
// earlier stays as it was.
TEST_F(RecoveryTest, FailedWritesAreToldOnceAndNeverStopEditing) {
  Type();
  Tick();
  const std::optional<RecoveryCopy> earlier = OwnCopy();
  ASSERT_TRUE(earlier);
  {
    const FileSizeLimit limit(1024);  // the copy of a longer text cannot be written
    std::string cells;
    for (int i = 0; i < 200; ++i) cells += "\x82\xA0";
    for (int i = 0; i < 3; ++i) Type(cells);
    for (int i = 0; i < 5; ++i) {
      Tick();
      Type();
    }
    Tick();
  }
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_EQ(shell.boxes[0].text, kRecoveryFailedText);
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Information);
  EXPECT_EQ(ed->state.lastPos, 605) << "every insertion went in";
  EXPECT_EQ(OwnCopy()->snapshot.document, earlier->snapshot.document);
  EXPECT_EQ(FolderNames().size(), 1u) << "no temporary file is left";

  Tick();  // the disk takes it again
  EXPECT_EQ(OwnCopy()->snapshot.document, TakeRecoverySnapshot(*ed).document);
  EXPECT_EQ(shell.boxes.size(), 1u);
}

// A state folder that cannot be made: the notice once, editing goes on, nothing is written.
TEST(RecoveryFolder, OneThatCannotBeMadeIsToldOnce) {
  ScratchDir dir;
  WriteFile(dir / "state", {1});  // a file where the folder should be
  TestShell shell;
  auto ed = StartedEditor(shell);
  ed->env.stateDir = dir / "state";
  auto writer = StartRecovery(*ed);
  RepaintPage(*ed, true);
  for (int i = 0; i < 5; ++i) {
    InsertInputText(*ed, "\x82\xA0");
    shell.ticks += kRecoveryGapMs;
    KeepRecoveryCopy(*ed);
    writer->Flush();
  }
  KeepRecoveryCopy(*ed);
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{kRecoveryFailedText});
  EXPECT_EQ(ed->state.lastPos, 4);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"state"});
}

// Without a state folder nothing is written or offered.
TEST(RecoveryFolder, NoneMeansNoCopies) {
  TestShell shell;
  auto ed = StartedEditor(shell);
  EXPECT_EQ(StartRecovery(*ed), nullptr);
  InsertInputText(*ed, "\x82\xA0");
  KeepRecoveryCopy(*ed);
  EXPECT_FALSE(OfferRecoveryCopies(*ed));
  EndRecovery(*ed);
  EXPECT_TRUE(shell.boxes.empty());
}

}  // namespace
}  // namespace rxm::test
