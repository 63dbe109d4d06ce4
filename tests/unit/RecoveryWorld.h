// What the recovery tests share: an editor whose writer keeps copies in a scratch state folder, and the
// owners of runs that still go on or have crashed.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "app/RecoveryCopies.h"
#include "editor/Input.h"
#include "files/Recovery.h"
#include "files/RecoveryDocument.h"
#include "files/RecoveryWriter.h"
#include "render/PagePainter.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::test {

namespace fs = std::filesystem;

inline std::string Question(const std::string& name) {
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
inline RecoveryOwner CrashedRun() {
  Child child;
  child.Kill();
  child.Reap();
  return child.Owner();
}

// An editor as start-up leaves it, on a shell of its own.
inline std::unique_ptr<Editor> StartedEditor(TestShell& shell) {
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

}  // namespace rxm::test
