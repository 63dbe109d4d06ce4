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
#include "app/Commands.h"
#include "app/Lifecycle.h"
#include "app/RecoveryCopies.h"
#include "app/UnsavedChanges.h"
#include "editor/Input.h"
#include "files/Recovery.h"
#include "files/RecoveryDocument.h"
#include "files/RecoveryWriter.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::test {
namespace {

namespace fs = std::filesystem;

std::string Question(const std::string& name) {
  return "前回保存されずに終了した文書「" + name + "」があります。復元しますか？";
}

// A child process that waits to be killed; ended and reaped with the object unless Kill came first.
class Child {
 public:
  Child() {
    pid_ = ::fork();
    if (pid_ == 0) {
      for (;;) ::pause();
    }
    owner_ = ThisProcess();
    owner_.pid = pid_;
    owner_.startTime = ProcessStartTime(pid_).value_or(0);
  }
  ~Child() {
    Kill();
    Reap();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  const RecoveryOwner& Owner() const { return owner_; }
  // Killed, and a zombie once this returns, until reaped.
  void Kill() {
    ::kill(pid_, SIGKILL);
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
  }
  void Reap() {
    if (!reaped_) ::waitpid(pid_, nullptr, 0);
    reaped_ = true;
  }

 private:
  pid_t pid_;
  RecoveryOwner owner_;
  bool reaped_ = false;
};

// The owner of a run that crashed: it ran on this machine and is gone.
RecoveryOwner CrashedRun() {
  Child child;
  child.Kill();
  child.Reap();
  return child.Owner();
}

// An editor as start-up leaves it, on a shell of its own.
std::unique_ptr<Editor> StartedEditor(TestShell& shell) {
  auto ed = MakeEditor(shell, 65536);
  PutSettingsMagic(ed->record);
  ResetSettings(*ed);
  ed->settings.bodyFont = FontSpec{"FixedSys", 0, 14, 0};
  ClearDocumentFields(*ed);
  return ed;
}

// An editor with a writer keeping its copies in a scratch state folder, as the program runs.
class RecoveryWorld {
 public:
  RecoveryWorld() {
    ed = StartedEditor(shell);
    ed->env.stateDir = state.path();
    writer = StartRecovery(*ed);
    RepaintPage(*ed, true);
  }
  // Advances the clock by ms, ticks, and waits for the writer.
  void Tick(std::uint32_t ms = kRecoveryGapMs) {
    shell.ticks += ms;
    KeepRecoveryCopy(*ed);
    writer->Flush();
  }
  void Type(std::string_view cp932 = "\x82\xA0") { InsertInputText(*ed, cp932); }
  std::string Folder() const { return RecoveryFolder(state.path()); }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::optional<RecoveryCopy> OwnCopy() const { return ReadRecoveryCopy(writer->CopyPath()); }
  // A copy of a crashed run holding what editor source holds, written at ms.
  std::string PlaceCrashedCopy(const Editor& source, std::int64_t ms) {
    const RecoveryOwner owner = CrashedRun();
    EXPECT_TRUE(WriteRecoveryCopy(Folder(), owner, TakeRecoverySnapshot(source), ms));
    return Folder() + "/" + RecoveryFileName(owner);
  }
  // A saved document file with cells and the default settings, for the command line.
  std::string PlaceDocument(const std::string& name, std::string_view cells) {
    TestShell other;
    auto doc = StartedEditor(other);
    SetText(*doc, cells);
    const std::string path = scratch / name;
    WriteFile(path, TakeRecoverySnapshot(*doc).document);
    return path;
  }

  ScratchDir state;    // the state folder
  ScratchDir scratch;  // documents
  TestShell shell;
  std::unique_ptr<Editor> ed;
  std::unique_ptr<RecoveryWriter> writer;
};

class RecoveryTest : public ::testing::Test, public RecoveryWorld {};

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

// Whether a copy's owner still runs: the very process, not merely one with its id.
TEST(RecoveryOwner, RunsOnlyWhileThatVeryProcessRuns) {
  Child running;
  Child zombie;
  zombie.Kill();
  const RecoveryOwner self = ThisProcess();
  ASSERT_NE(self.startTime, 0u);
  RecoveryOwner laterProcess = self;
  ++laterProcess.startTime;
  RecoveryOwner earlierBoot = self;
  earlierBoot.bootId = "00000000-0000-0000-0000-000000000000";
  RecoveryOwner otherMachine = CrashedRun();
  otherMachine.host += "-elsewhere";
  const struct {
    const char* what;
    RecoveryOwner owner;
    bool running;
  } cases[] = {
      {"this process", self, true},
      {"a running child", running.Owner(), true},
      {"a crashed run", CrashedRun(), false},
      {"a killed child not yet reaped", zombie.Owner(), false},
      {"a later process with the same id", laterProcess, false},
      {"a run before the last boot", earlierBoot, false},
      {"another machine's run, which cannot be told", otherMachine, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOwnerRunning(c.owner), c.running) << c.what;
}

// Copies of runs that still go on (a second copy of the program, another machine's) are never offered or touched.
TEST_F(RecoveryTest, CopiesOfRunningProcessesAreLeftAlone) {
  Child second;
  RecoveryOwner otherMachine = CrashedRun();
  otherMachine.host += "-elsewhere";
  TestShell s;
  auto source = StartedEditor(s);
  SetText(*source, "\x82\xA0");
  source->state.documentSaved = false;
  std::vector<std::pair<std::string, Bytes>> placed;
  for (const RecoveryOwner& owner : {second.Owner(), otherMachine}) {
    ASSERT_TRUE(WriteRecoveryCopy(Folder(), owner, TakeRecoverySnapshot(*source), 5000));
    const std::string file = Folder() + "/" + RecoveryFileName(owner);
    placed.emplace_back(file, ReadWholeFile(file));
  }
  RunFirstPaint(*ed, false, std::nullopt);
  Type();
  Tick();
  EndRecovery(*ed);
  writer->Flush();
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(ed->state.lastPos, 0) << "only what was typed here";
  for (const auto& [file, bytes] : placed) EXPECT_EQ(ReadWholeFile(file), bytes) << file;
}

// Damaged or foreign files in the folder are passed over without a word and left where they are; the start
// goes on to the command line's document.
TEST_F(RecoveryTest, DamagedAndForeignFilesAreIgnoredSilently) {
  TestShell s;
  auto source = StartedEditor(s);
  SetText(*source, "\x82\xA0\x82\xA2\r\n");
  source->document = {"壊れ.rxm", "/home/writer/壊れ.rxm", {}, {}};
  const RecoverySnapshot good = TakeRecoverySnapshot(*source);
  const RecoveryOwner dead = CrashedRun();
  const Bytes sound = EncodeRecoveryCopy(dead, good, 1000);
  const auto resealed = [](Bytes b, const std::function<void(Bytes&)>& change) {
    change(b);
    SealRecoveryCopy(b);
    return b;
  };
  const auto with = [&](const std::function<void(RecoverySnapshot&)>& change) {
    RecoverySnapshot snap = good;
    change(snap);
    return EncodeRecoveryCopy(dead, snap, 1000);
  };
  const std::size_t documentAt = sound.size() - good.document.size();
  const struct {
    const char* what;
    Bytes bytes;
  } damaged[] = {
      {"empty", {}},
      {"cut short", Bytes(sound.begin(), sound.end() - 1)},
      {"one more byte", resealed(sound, [](Bytes& b) { b.push_back(0); })},
      {"a text byte changed",
       [&] {
         Bytes b = sound;
         b.back() ^= 1;
         return b;
       }()},
      {"another magic", resealed(sound, [](Bytes& b) { b[0] = 'X'; })},
      {"a preamble size that lies", resealed(sound, [](Bytes& b) { b[8] += 2; })},
      {"a previous-format document", resealed(sound, [&](Bytes& b) { b[documentAt + 6] = '7'; })},
      {"not a document", resealed(sound, [&](Bytes& b) { b[documentAt] = 'Q'; })},
      {"a caret beyond the text", resealed(sound, [&](Bytes& b) { b[documentAt + 45 + 2] = 0x7F; })},
      {"a caret below the last line", resealed(sound, [&](Bytes& b) { b[documentAt + 49] = 20; })},
      {"a document shorter than its header", with([](RecoverySnapshot& s) { s.document.resize(100); })},
      {"a name with a folder", with([](RecoverySnapshot& s) { s.name = "../evil.rxm"; })},
      {"an empty name", with([](RecoverySnapshot& s) { s.name.clear(); })},
      {"a name with a control character", with([](RecoverySnapshot& s) { s.name = "a\nb.rxm"; })},
      {"a relative path", with([](RecoverySnapshot& s) { s.path = "../../etc/passwd"; })},
  };
  const std::string command = PlaceDocument("cmd.rxm", "\x82\xA2");
  fs::create_directories(Folder());
  std::vector<std::string> files;
  int n = 1;
  for (const auto& d : damaged) {
    files.push_back(Folder() + "/rxmwin-" + std::to_string(n++) + "-1.recovery");
    WriteFile(files.back(), d.bytes);
  }
  // Sound copies under names that are no copy's, and things that are no regular file under a copy's name.
  for (const char* name : {"notes.txt", ".rxmwin-9-9.recovery.tmp", "rxmwin-9-9.recovery~", "rxmwin-x-9.recovery"}) {
    files.push_back(Folder() + "/" + name);
    WriteFile(files.back(), sound);
  }
  const std::string elsewhere = scratch / "elsewhere";
  WriteFile(elsewhere, sound);
  files.push_back(Folder() + "/rxmwin-100-1.recovery");
  fs::create_symlink(elsewhere, files.back());
  files.push_back(Folder() + "/rxmwin-101-1.recovery");
  fs::create_directory(files.back());
  files.push_back(Folder() + "/rxmwin-102-1.recovery");
  ASSERT_EQ(::mkfifo(files.back().c_str(), 0600), 0);

  RunFirstPaint(*ed, false, command);
  writer->Flush();
  EXPECT_TRUE(shell.boxes.empty()) << shell.boxes.front().text;
  EXPECT_EQ(ed->document.name, "cmd.rxm");
  for (const std::string& f : files) EXPECT_TRUE(fs::exists(fs::symlink_status(f))) << f;
  // The sound form of the same copy is offered: what was refused above was the damage.
  WriteFile(Folder() + "/rxmwin-200-1.recovery", sound);
  shell.answers = {BoxAnswer::No};
  EXPECT_FALSE(OfferRecoveryCopies(*ed));
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{Question("壊れ.rxm")});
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
