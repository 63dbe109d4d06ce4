// The save asked for before a document is replaced or the program ends: only a save that happened lets
// the command go on.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "app/Commands.h"
#include "app/UnsavedChanges.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::test {
namespace {

const std::string kCells = "\x82\xA0\x82\xA2\x0D\x0A";  // あ い newline

enum class SaveOutcome {
  Cancelled,    // the save dialog is cancelled
  WriteFails,   // the disk takes only part of the file
  CreateFails,  // the chosen folder has gone
  Saved,
};

struct Replacer {
  const char* what;
  std::function<bool(Editor&)> run;  // true when the document was replaced or the program may end
};

struct OutcomeCase {
  SaveOutcome outcome;
  const char* message;  // the box the save shows after the question; nullptr for none
  bool goesOn;
};

// An edited document in a scratch folder; the replacing command's own open dialog is cancelled.
class SaveBeforeReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    ed = MakeEditor(shell, 262144);
    PutSettingsMagic(ed->record);
    ResetSettings(*ed);
    ClearDocumentFields(*ed);
    SetText(*ed, kCells);
    ed->document.name = "draft.rxm";
    ed->document.path = dir / "draft.rxm";
    ed->state.documentSaved = false;
  }

  // Answers Yes to the question and scripts the save's dialog for outcome.
  void Script(SaveOutcome outcome) {
    shell.answers = {BoxAnswer::Yes};
    switch (outcome) {
      case SaveOutcome::Cancelled: shell.dialogAnswers = {std::nullopt}; break;
      case SaveOutcome::CreateFails: shell.dialogAnswers = {dir / "gone/draft.rxm", std::nullopt}; break;
      default: shell.dialogAnswers = {dir / "draft.rxm", std::nullopt}; break;
    }
  }

  void ExpectDocumentKept() const {
    EXPECT_EQ(ed->state.lastPos, 2);
    EXPECT_EQ(std::memcmp(ed->text.bytes.get(), kCells.data(), kCells.size()), 0);
    EXPECT_TRUE(HasUnsavedChanges(*ed));
  }

  ScratchDir dir;
  TestShell shell;
  std::unique_ptr<Editor> ed;
};

const Replacer kReplacers[] = {
    {"New",
     [](Editor& e) {
       RunCommand(e, Command::New);
       return e.state.lastPos == -1;
     }},
    // Open and Open text then show their own dialog, cancelled here: a second dialog means they went on.
    {"Open",
     [](Editor& e) {
       RunCommand(e, Command::Open);
       return false;
     }},
    {"Open text",
     [](Editor& e) {
       RunCommand(e, Command::OpenText);
       return false;
     }},
    {"close query", [](Editor& e) { return QueryEnd(e); }},
};

TEST_F(SaveBeforeReplace, OnlyASaveThatHappenedLetsTheCommandGoOn) {
  const OutcomeCase outcomes[] = {
      {SaveOutcome::Cancelled, nullptr, false},
      {SaveOutcome::WriteFails, "Error, Write file.", false},
      {SaveOutcome::CreateFails, "Error, Create file.", false},
      {SaveOutcome::Saved, nullptr, true},
  };
  for (const Replacer& r : kReplacers) {
    for (const OutcomeCase& c : outcomes) {
      SCOPED_TRACE(std::string(r.what) + ", outcome " + std::to_string(static_cast<int>(c.outcome)));
      SetUp();
      Script(c.outcome);
      shell.boxes.clear();
      shell.dialogs.clear();
      bool replaced = false;
      {
        std::optional<FileSizeLimit> limit;
        if (c.outcome == SaveOutcome::WriteFails) limit.emplace(300);  // the header fits, the text does not
        if (c.outcome == SaveOutcome::WriteFails) SetText(*ed, std::string(400, 'x'));
        replaced = r.run(*ed);
      }
      std::vector<std::string> expected{"文書は更新されています，保存しますか？"};
      if (c.message) expected.emplace_back(c.message);
      EXPECT_EQ(shell.Texts(), expected);
      const bool wentOn = replaced || shell.dialogs.size() == 2;
      EXPECT_EQ(wentOn, c.goesOn);
      if (!c.goesOn) {
        EXPECT_NE(ed->state.lastPos, -1);
        EXPECT_TRUE(HasUnsavedChanges(*ed));
      }
      if (c.outcome == SaveOutcome::Cancelled) ExpectDocumentKept();
    }
  }
}

// Only a bookmark changed: DocumentSaved is still true, yet a cancelled save must keep the window open.
TEST_F(SaveBeforeReplace, CloseQueryStaysOpenWhenOnlyBookmarksChangedAndTheSaveIsCancelled) {
  ed->state.documentSaved = true;
  ed->bookmarks.slots[0] = 1;
  ed->bookmarks.lastBookmark = 0;
  Script(SaveOutcome::Cancelled);
  EXPECT_FALSE(QueryEnd(*ed));
  EXPECT_TRUE(HasUnsavedChanges(*ed));
  Script(SaveOutcome::Saved);
  EXPECT_TRUE(QueryEnd(*ed));
  EXPECT_FALSE(HasUnsavedChanges(*ed));
}

}  // namespace
}  // namespace rxm::test
