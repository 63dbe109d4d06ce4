// Where the three writers may and may not put a file: pipes, devices, links to them, long names, a folder
// that has gone since the document was opened.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "files/Document.h"
#include "files/TextFile.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsValues.h"

namespace rxm::test {
namespace {

namespace fs = std::filesystem;

// A writer pressing Enter in the save dialog: the proposed name is taken as it stands.
class ProposalShell : public TestShell {
 public:
  std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) override {
    dialogs.push_back(dialog);
    return std::string(initialName);
  }
};

std::unique_ptr<Editor> EditedEditor(TestShell& shell) {
  auto ed = MakeEditor(shell, 262144);
  PutSettingsMagic(ed->record);
  ResetSettings(*ed);
  ClearDocumentFields(*ed);
  ed->work.bufferS = std::make_unique<std::uint8_t[]>(kWorkBufferSSize);
  ed->work.bufferO = std::make_unique<std::uint8_t[]>(kWorkBufferOSize);
  SetText(*ed, "\x82\xA0\x82\xA2\x0D\x0A");
  ed->state.documentSaved = false;
  return ed;
}

struct Writer {
  const char* what;
  const char* createError;
  std::function<void(Editor&, const std::string&)> save;  // saves the editor's document or settings at path
};

const Writer kWriters[] = {
    {"document", "Error, Create file.",
     [](Editor& ed, const std::string& path) {
       ed.document.name = FileNameOf(path);
       ed.document.path = path;
       SaveDocument(ed, ed.document.name);
     }},
    {"text file", "Error, Create file.",
     [](Editor& ed, const std::string& path) {
       ed.document.name = FileNameOf(path);
       ed.document.path = path;
       SaveTextFile(ed);
     }},
    {"settings file", "Error, Create Ini file.",
     [](Editor& ed, const std::string& path) {
       ed.env.settingsFilePath = path;
       SaveSettingsFile(ed);
     }},
};

TEST(SaveTargets, PipesDevicesAndLinksToThemAreRefusedAndStayWhatTheyWere) {
  struct Target {
    const char* what;
    std::function<bool(const ScratchDir&, const std::string& at)> make;
    fs::file_type stays;
  };
  const Target targets[] = {
      {"pipe", [](const ScratchDir&, const std::string& at) { return mkfifo(at.c_str(), 0600) == 0; },
       fs::file_type::fifo},
      {"device",
       [](const ScratchDir&, const std::string& at) { return mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       fs::file_type::character},
      {"link to a device made for the test",
       [](const ScratchDir& dir, const std::string& at) {
         if (mknod((dir / "dev").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) return false;
         fs::create_symlink(dir / "dev", at);
         return true;
       },
       fs::file_type::character},
  };
  for (const Writer& w : kWriters) {
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(w.what) + " onto a " + t.what);
      ScratchDir dir;
      // The name as each writer would propose it, so that the text save's ".txt" lands on the target too.
      const std::string at = dir / (std::string(w.what) == "text file" ? "target.txt" : "target.rxm");
      if (!t.make(dir, at)) {
        if (geteuid() == 0) ADD_FAILURE() << "cannot make it";
        continue;  // mknod needs root
      }
      ProposalShell shell;
      auto ed = EditedEditor(shell);
      w.save(*ed, at);
      EXPECT_EQ(shell.Texts(), std::vector<std::string>{w.createError});
      EXPECT_EQ(fs::status(at).type(), t.stays);
      EXPECT_FALSE(ed->state.documentSaved);
      for (const std::string& name : dir.Names()) EXPECT_NE(name.rfind(".rxm~", 0), 0u) << name;
    }
  }
}

// A file with a second name (hard link) is refused with the writer's error and the reason; both names keep it.
TEST(SaveTargets, AFileWithAnotherHardLinkIsRefusedSayingWhy) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.what);
    ScratchDir dir;
    const std::string at = dir / (std::string(w.what) == "text file" ? "target.txt" : "target.rxm");
    WriteFile(at, ToBytes("old"));
    fs::create_hard_link(at, dir / "second-name");
    ProposalShell shell;
    auto ed = EditedEditor(shell);
    w.save(*ed, at);
    ASSERT_EQ(shell.Texts().size(), 1u);
    EXPECT_EQ(shell.Texts()[0], std::string(w.createError) + "\r\r\"" + at +
                                    "\" has 2 names (hard links); saving would part it from the others. Save it under "
                                    "another name.");
    EXPECT_EQ(fs::hard_link_count(at), 2u);
    EXPECT_EQ(ReadWholeFile(dir / "second-name"), ToBytes("old"));
    EXPECT_FALSE(ed->state.documentSaved);
  }
}

TEST(SaveTargets, NamesOfUpTo255BytesAreSaved) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.what);
    ScratchDir dir;
    const std::string at = dir / (std::string(246, 'n') + ".rxm");  // 250 bytes
    ProposalShell shell;
    auto ed = EditedEditor(shell);
    if (std::string(w.what) == "text file") {
      w.save(*ed, dir / (std::string(246, 'n') + ".txt"));
    } else {
      w.save(*ed, at);
    }
    EXPECT_EQ(dir.Names().size(), 1u);
    for (const std::string& text : shell.Texts()) EXPECT_EQ(text.rfind("Error", 0), std::string::npos) << text;
  }
}

// The document's folder was deleted after it was opened: the save goes there or fails, never elsewhere.
TEST(SaveTargets, DeletedFolderFailsWithItsMessageAndWritesNothingElsewhere) {
  ScratchDir dir;
  const std::string folder = dir / "book";
  fs::create_directory(folder);
  const fs::path cwd = fs::current_path();
  fs::current_path(dir.path());
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.what);
    ProposalShell shell;
    auto ed = EditedEditor(shell);
    const std::string at = folder + (std::string(w.what) == "text file" ? "/draft.txt" : "/draft.rxm");
    fs::remove_all(folder);
    w.save(*ed, at);
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{w.createError});
    EXPECT_TRUE(dir.Names().empty());
  }
  fs::current_path(cwd);
}

}  // namespace
}  // namespace rxm::test
