/*
 * Saves documents to real files, opens them again and checks the bytes, the messages and the
 * editor's state. StartedEditor gives the starting state, and Header builds file headers through
 * the program's own encoder. SaveTo and OpenFrom queue a path as the dialog's answer and then run
 * the real save or open. A file is 128 bytes of settings record, 128 bytes of four-byte bookmark
 * slots, then the text in cells of two bytes. Failure tests first call GiveCurrentDocument and
 * later ExpectCurrentDocumentKept, whose values must match.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "app/UnsavedChanges.h"
#include "files/Document.h"
#include "layout/PageMap.h"
#include "settings/DocumentFields.h"
#include "settings/QuotationType.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::test {
namespace {

// The messages are written out here in full, so a change of their wording in the program fails
// these tests. This one answers both a wrong magic and a file shorter than the header.
constexpr char kNotDocument[] =
    "RXMフォーマットのファイルではありません。\r\rテキストファイルなら‐ﾌｧｲﾙ(F)‐ﾃｷｽﾄﾌｧｲﾙを開く‐で読み込んでください。";
constexpr char kVersion7[] = "RXM Ver.7 との互換性はありません。\r\rテキストのみ読み込みます。";
constexpr char kTooLarge[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みます。";
// A newline fills a cell of its own, so these six bytes are three cells and the last position is
// 2.
const std::string kAiNewline = "\x82\xA0\x82\xA2\x0D\x0A";  // あ い newline

// An editor as start-up leaves it: the magic in the record, default settings, an empty untitled document.
std::unique_ptr<Editor> StartedEditor(TestShell& shell, std::int32_t capacity = 262144) {
  auto ed = MakeEditor(shell, capacity);
  PutSettingsMagic(ed->record);
  ResetSettings(*ed);
  // Comes after the reset, so the font is known whatever the defaults are; the version 7 test
  // relies on finding this name again.
  ed->settings.bodyFont = FontSpec{"FixedSys", 0, 14, 0};
  ClearDocumentFields(*ed);
  return ed;
}

// A header as a save of these settings would write it, with the magic replaced.
Bytes Header(std::string_view magic, std::int32_t firstBookmark = kNoPos) {
  // Going through the encoder keeps these headers in step with the settings' layout. By default
  // the first slot holds kNoPos, which is no bookmark.
  TestShell shell;
  auto ed = StartedEditor(shell);
  ed->bookmarks.slots[0] = firstBookmark;
  // Capturing comes before encoding, because the first half of the header is the record as it lies
  // in memory.
  CaptureSettings(*ed);
  auto h = EncodeHeader(*ed);
  // Copies only the length of the magic: seven characters such as ID-RXM8 leave byte 7 as the
  // record has it.
  std::memcpy(h.data(), magic.data(), magic.size());
  return Bytes(h.begin(), h.end());
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Marks an editor's document so a test can tell whether an open replaced it.
void GiveCurrentDocument(Editor& ed) {
  // Three cells: one double-byte character, two single-byte ones sharing a cell, and the newline.
  // The literal is split because a hex escape runs on over following hex digits, so the a and b
  // would otherwise be taken into the escape before them.
  SetText(ed,
          "\x82\xA0"
          "ab"
          "\x0D\x0A");
  ed.document.name = "current.rxm";
  ed.document.path = "/somewhere/current.rxm";
  ed.settings.ketaSuu = 12;
  ed.bookmarks.slots[0] = 1;
  ed.bookmarks.lastBookmark = 0;
  // Unsaved on purpose: an open that went through would set this to true. OpenDocument does not
  // put the save question itself, so the flag brings up no extra box.
  ed.state.documentSaved = false;
}

// Covers text, name, path, a setting, a bookmark and the unsaved flag, so an open that fails after
// replacing just one of them is noticed.
void ExpectCurrentDocumentKept(const Editor& ed) {
  EXPECT_EQ(ed.state.lastPos, 2);
  EXPECT_EQ(std::memcmp(ed.text.bytes.get(),
                        "\x82\xA0"
                        "ab"
                        "\x0D\x0A",
                        6),
            0);
  EXPECT_EQ(ed.document.name, "current.rxm");
  EXPECT_EQ(ed.document.path, "/somewhere/current.rxm");
  EXPECT_EQ(ed.settings.ketaSuu, 12);
  EXPECT_EQ(ed.bookmarks.slots[0], 1);
  EXPECT_FALSE(ed.state.documentSaved);
}

// The queued path answers the next file dialog. Without one the dialog counts as cancelled, which
// other tests use by calling SaveDocument directly.
void SaveTo(DialogShell& shell, Editor& ed, const std::string& path) {
  shell.dialogAnswers.push_back(path);
  SaveDocument(ed, ed.document.name);
}

void OpenFrom(TestShell& shell, Editor& ed, const std::string& path) {
  shell.dialogAnswers.push_back(path);
  OpenDocument(ed);
}

// No cells means no bytes behind the header: 128 + 128 = 256. An empty bookmark slot is stored as
// four 0xFF bytes, so the whole second half is 0xFF.
TEST(DocumentSave, EmptyDocumentIsExactly256Bytes) {
  ScratchDir dir;
  DialogShell shell;
  auto ed = StartedEditor(shell);
  ed->state.documentSaved = false;
  SaveTo(shell, *ed, dir / "empty.rxm");

  const Bytes file = ReadWholeFile(dir / "empty.rxm");
  ASSERT_EQ(file.size(), 256u);
  // Compares eight bytes, so the zero that ends the magic is checked as well.
  EXPECT_EQ(std::memcmp(file.data(), "ID-RXM8\0", 8), 0);
  EXPECT_EQ(Bytes(file.begin() + 128, file.end()), Bytes(128, 0xFF));
  EXPECT_TRUE(ed->state.documentSaved);
  EXPECT_EQ(ed->document.name, "empty.rxm");
  EXPECT_EQ(ed->document.path, dir / "empty.rxm");
  EXPECT_EQ(shell.caption, "empty.rxm");
  EXPECT_TRUE(shell.boxes.empty());
  // The folder holds the document and nothing else, so no temporary file stays behind after a
  // successful save.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"empty.rxm"});
}

TEST(DocumentSave, ThreeCellsAre262BytesAndReadBack) {
  ScratchDir dir;
  DialogShell shell;
  auto ed = StartedEditor(shell);
  SetText(*ed, kAiNewline);
  SaveTo(shell, *ed, dir / "ai.rxm");

  const Bytes file = ReadWholeFile(dir / "ai.rxm");
  // 256 bytes of header and three cells of two bytes.
  ASSERT_EQ(file.size(), 262u);
  EXPECT_EQ(Bytes(file.begin() + 256, file.end()), ToBytes(kAiNewline));

  // A second shell and editor do the reading, so nothing left in the first can make the result
  // look right.
  TestShell shell2;
  auto other = StartedEditor(shell2);
  OpenFrom(shell2, *other, dir / "ai.rxm");
  EXPECT_TRUE(shell2.boxes.empty());
  EXPECT_EQ(other->state.lastPos, 2);
  EXPECT_EQ(std::memcmp(other->text.bytes.get(), kAiNewline.data(), 6), 0);
  // A count, so one more than the last position.
  EXPECT_EQ(shell2.cellsInUse, 3);
}

TEST(DocumentSave, RoundTripRestoresSettingsBookmarksAndCaret) {
  ScratchDir dir;
  DialogShell shell;
  auto ed = StartedEditor(shell);
  std::string text;
  // Each turn adds one cell, 500 cells or 1000 bytes in all, enough to reach into a second page.
  for (int i = 0; i < 500; ++i) text += "\x82\xA0";
  SetText(*ed, text);
  ed->settings.posUpdateQuery = true;  // the caret then counts as a change
  ed->settings.hSpace = 6;
  ed->settings.kaigyouMarkType = 1;
  ed->settings.functionKey = true;
  ed->settings.bodyFont = FontSpec{"ＭＳ 明朝", 0x000000FF, 12, 1};
  ed->bookmarks.slots[0] = 10;
  ed->bookmarks.slots[1] = 420;
  ed->bookmarks.lastBookmark = 1;
  // The page is measured after the settings are changed and before the seek, which needs the
  // page's size. Position 450 then falls on the page that starts at 400.
  MeasurePage(*ed);
  SeekPage(*ed, 450);  // 400 cells a page: the caret on page 2
  ed->state.caretLine = 3;
  ed->state.caretCell = 5;
  ed->state.documentSaved = false;
  SaveTo(shell, *ed, dir / "novel.rxm");
  ASSERT_TRUE(shell.boxes.empty());
  // The caret bytes checked below contain this page start, so there is no use going on if it
  // differs.
  ASSERT_EQ(ed->page.pageStart, 400);
  // The header is the record as it lies in memory, then the slots little-endian; then the cells.
  const Bytes file = ReadWholeFile(dir / "novel.rxm");
  ASSERT_EQ(file.size(), 256u + 1000u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 128), Bytes(ed->record.bytes.begin(), ed->record.bytes.end()));
  // 10, then 420 as 0x01A4 with the low byte first, then the first empty slot.
  EXPECT_EQ(Bytes(file.begin() + 128, file.begin() + 140),
            (Bytes{10, 0, 0, 0, 0xA4, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Bytes(file.begin() + 45, file.begin() + 53), (Bytes{0x90, 0x01, 0, 0, 3, 0, 5, 0}));  // LastCaret

  TestShell shell2;
  auto other = StartedEditor(shell2);
  OpenFrom(shell2, *other, dir / "novel.rxm");
  EXPECT_TRUE(shell2.boxes.empty());
  EXPECT_EQ(other->settings.hSpace, 6);
  EXPECT_EQ(other->settings.kaigyouMarkType, 1);
  EXPECT_TRUE(other->settings.functionKey);
  EXPECT_TRUE(other->settings.posUpdateQuery);
  EXPECT_EQ(other->settings.bodyFont, ed->settings.bodyFont);
  EXPECT_EQ(other->bookmarks.slots, ed->bookmarks.slots);
  EXPECT_EQ(other->bookmarks.lastBookmark, 1);
  EXPECT_EQ(other->page.currentPage, 2);
  EXPECT_EQ(other->page.pageStart, 400);
  EXPECT_EQ(other->state.caretLine, 3);
  EXPECT_EQ(other->state.caretCell, 5);
  // posUpdateQuery came back as true, so the caret counts here too: it has to stand exactly where
  // it was saved, or the freshly opened document would seem changed.
  EXPECT_FALSE(HasUnsavedChanges(*other));
  EXPECT_FALSE(other->process.paintSuppressed);
  EXPECT_EQ(other->document.name, "novel.rxm");
  EXPECT_EQ(shell2.caption, "novel.rxm");
  // The settings are applied before the caret is put back; the page is painted last.
  const std::vector<std::string> expected{"ApplyGeometry", "PlaceToolWindows", "FocusMainWindow", "BuildGlyphCaches",
                                          "WarmFontCache", "RecreateCaret",    "MoveEditCaret"};
  // Compares the complete list, so an added, missing or reordered call fails. Restoring the caret
  // needs the geometry that the settings give.
  EXPECT_EQ(shell2.calls, expected);
  EXPECT_GT(shell2.wholePageInvalidations, 0);
}

TEST(DocumentSave, OldSystemShowsTheSettingsNotice) {
  ScratchDir dir;
  // A header without text is a valid document, and it is enough here because the notice hangs on
  // the settings.
  WriteFile(dir / "doc.rxm", Header("ID-RXM8"));
  TestShell shell;
  shell.oldWindows = true;
  auto ed = StartedEditor(shell);
  OpenFrom(shell, *ed, dir / "doc.rxm");
  EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "ShowOptionSetOk"), shell.calls.end());
}

TEST(DocumentOpen, TheDocumentsFontIsCheckedForItsQuotationType) {
  // Saved with a JS font and the MS correction: opening asks, and Yes takes the JS type.
  ScratchDir dir;
  DialogShell shell;
  auto ed = StartedEditor(shell);
  ed->settings.bodyFont.name = "ＪＳ明朝";
  ed->settings.quotationType = 1;
  SaveTo(shell, *ed, dir / "js.rxm");
  // The same file is opened with each answer. Yes changes the type from the saved 1 to 2, while No
  // leaves it at 1.
  for (BoxAnswer answer : {BoxAnswer::Yes, BoxAnswer::No}) {
    TestShell shell2;
    auto other = StartedEditor(shell2);
    shell2.answers = {answer};
    OpenFrom(shell2, *other, dir / "js.rxm");
    ASSERT_EQ(shell2.boxes.size(), 1u);
    EXPECT_EQ(shell2.boxes[0].text, kQuotationQuestion);
    EXPECT_EQ(other->settings.quotationType, answer == BoxAnswer::Yes ? 2 : 1);
  }
}

TEST(DocumentSave, ProposedNamesFollowTheExtensionRule) {
  DialogShell shell;
  auto ed = StartedEditor(shell);
  SaveDocument(*ed, ed->document.name);  // untitled, cancelled
  ed->document.name = "memo.txt";
  ed->document.path = "/home/writer/memo.txt";
  SaveDocument(*ed, ed->document.name);  // the full path stands behind the name
  SaveDocument(*ed, kAnyDocumentName);
  const std::vector<std::string> expected{"新規作成.rxm", "/home/writer/memo.rxm", "*.rxm"};
  EXPECT_EQ(shell.initialNames, expected);
  const std::vector<FileDialog> dialogs{FileDialog::Save, FileDialog::Save, FileDialog::SaveAs};
  EXPECT_EQ(shell.dialogs, dialogs);
}

TEST(DocumentSave, CancelledDialogChangesNothing) {
  DialogShell shell;
  auto ed = StartedEditor(shell);
  GiveCurrentDocument(*ed);
  SaveDocument(*ed, ed->document.name);
  ExpectCurrentDocumentKept(*ed);
  EXPECT_TRUE(shell.boxes.empty());
  // Cancelling must not count as a save.
  EXPECT_TRUE(HasUnsavedChanges(*ed));
}

// The extension runs from the last dot of the last path part, where a slash, a backslash or a
// colon ends a folder part. So book.old.rxm loses only .rxm, and a dot at the very start of the
// name does not count. A name without an extension gets the new one appended.
TEST(ExtensionRule, Table) {
  struct Case {
    const char* name;
    const char* ext;
    const char* expected;
  };
  const Case cases[] = {
      {"memo.txt", ".rxm", "memo.rxm"},
      {"新規作成.rxm", ".rxm", "新規作成.rxm"},
      {"新規作成.rxm", ".txt", "新規作成.txt"},
      {"memo", ".rxm", "memo.rxm"},
      {"a.b/c", ".rxm", "a.b/c.rxm"},  // a "." in a folder name is no extension
      {"/home/w/v1.2/draft", ".txt", "/home/w/v1.2/draft.txt"},
      {"a.b\\c", ".rxm", "a.b\\c.rxm"},
      {"a.b:c", ".rxm", "a.b:c.rxm"},
      {"/home/w/book.old.rxm", ".txt", "/home/w/book.old.txt"},
      {"memo.", ".rxm", "memo.rxm"},
      {"/home/w/.notes", ".rxm", "/home/w/.notes.rxm"},  // a hidden file's name has no extension
      {"", ".rxm", ".rxm"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceExtension(c.name, c.ext), c.expected) << c.name;
  EXPECT_EQ(FileNameOf("/home/w/v1.2/draft.rxm"), "draft.rxm");
  EXPECT_EQ(FileNameOf("draft.rxm"), "draft.rxm");
}

// Folder and name alone come to more than 220 characters, yet each part stays within what Linux
// file systems allow. The path has to survive the save, the name proposed for the next save and an
// open from the command line.
TEST(DocumentSave, LongPathsAreKeptWhole) {
  ScratchDir dir;
  const std::string folder = dir / std::string(120, 'f');
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/" + std::string(100, 'n') + ".rxm";
  DialogShell shell;
  auto ed = StartedEditor(shell);
  SetText(*ed, kAiNewline);
  SaveTo(shell, *ed, path);
  ASSERT_TRUE(shell.boxes.empty());
  EXPECT_EQ(ed->document.path, path);
  // No answer is queued, so this save ends at the dialog and shows only what it proposes.
  SaveDocument(*ed, ed->document.name);
  EXPECT_EQ(shell.initialNames.back(), path);

  TestShell shell2;
  auto other = StartedEditor(shell2);
  other->process.commandLineOpen = true;
  other->process.openFileName = path;
  OpenDocument(*other);
  EXPECT_TRUE(shell2.boxes.empty());
  EXPECT_EQ(other->state.lastPos, 2);
}

// The failures a save can meet; each must leave the old file as it was and no temporary file.
TEST(DocumentSave, FailuresLeaveTheOldFileIntact) {
  // The limits are chosen by the file's layout: 100 bytes end inside the 256-byte header, 300 end
  // inside the text, which would reach to 456. A folder under the target's name lets the writing
  // succeed and makes the final rename fail.
  struct Case {
    const char* what;
    rlim_t sizeLimit;  // 0: none
    bool targetIsFolder;
    const char* message;
  };
  const Case cases[] = {
      {"header cut short", 100, false, "Error, Write header."},
      {"text cut short", 300, false, "Error, Write file."},
      {"rename refused", 0, true, "Error, Write file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string target = dir / "doc.rxm";
    const Bytes old = ToBytes("old contents");
    if (c.targetIsFolder) {
      std::filesystem::create_directory(target);
    } else {
      WriteFile(target, old);
    }
    DialogShell shell;
    auto ed = StartedEditor(shell);
    SetText(*ed, std::string(200, 'x'));
    ed->state.documentSaved = false;
    {
      // The block ends the limit right after the save, so the checks and the test's own output are
      // not bound by it.
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      SaveTo(shell, *ed, target);
    }
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].text, c.message);
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
    EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
    EXPECT_FALSE(ed->state.documentSaved);
    if (!c.targetIsFolder) {
      EXPECT_EQ(ReadWholeFile(target), old);
    }
    // Whichever step failed, the only entry is the one from before the save.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"doc.rxm"});
  }
}

TEST(DocumentSave, UncreatableFileKeepsTheDocumentUnsaved) {
  ScratchDir dir;
  DialogShell shell;
  auto ed = StartedEditor(shell);
  SetText(*ed, kAiNewline);
  ed->state.documentSaved = false;
  // The folder is never made, so the save fails at creating its file, before a byte is written.
  SaveTo(shell, *ed, dir / "missing-folder/doc.rxm");
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Create file."});
  EXPECT_FALSE(ed->state.documentSaved);
  EXPECT_EQ(shell.caption, "doc.rxm");  // the new name is shown already, as the save always did
}

TEST(DocumentOpen, DialogCancelledChangesNothing) {
  DialogShell shell;
  auto ed = StartedEditor(shell);
  GiveCurrentDocument(*ed);
  OpenDocument(*ed);
  EXPECT_EQ(shell.initialNames, std::vector<std::string>{"*.rxm"});
  EXPECT_EQ(shell.dialogs, std::vector<FileDialog>{FileDialog::Open});
  ExpectCurrentDocumentKept(*ed);
  EXPECT_TRUE(shell.boxes.empty());
}

TEST(DocumentOpen, CommandLineOpenShowsNoDialogAndIsUsedOnce) {
  ScratchDir dir;
  WriteFile(dir / "cmd.rxm", Concat(Header("ID-RXM8"), ToBytes(kAiNewline)));
  TestShell shell;
  auto ed = StartedEditor(shell);
  // The flag makes the next open take openFileName in place of a dialog. Opening clears it, or
  // each later open would load the same file again.
  ed->process.commandLineOpen = true;
  ed->process.openFileName = dir / "cmd.rxm";
  OpenDocument(*ed);
  EXPECT_TRUE(shell.dialogs.empty());
  EXPECT_FALSE(ed->process.commandLineOpen);
  EXPECT_EQ(ed->state.lastPos, 2);
  EXPECT_EQ(ed->document.name, "cmd.rxm");
  OpenDocument(*ed);  // the next open asks again
  EXPECT_EQ(shell.dialogs.size(), 1u);
}

// Files that are refused: the message, and the current document untouched.
TEST(DocumentOpen, RefusedFilesKeepTheCurrentDocument) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::optional<Bytes> contents;  // nullopt: a folder of that name
    const char* message;
  };
  // 255 bytes is one short of a header. The magic is compared with its case, so id-rxm8 is refused
  // like any other text. A folder fails at opening, before its contents matter.
  const Case cases[] = {
      {"short.rxm", Bytes(255, 0), kNotDocument},
      {"empty.rxm", Bytes{}, kNotDocument},
      {"rxm9.rxm", Concat(Header("ID-RXM9"), ToBytes(kAiNewline)), kNotDocument},
      {"lower.rxm", Header("id-rxm8"), kNotDocument},
      {"noise.rxm", Bytes(1000, 0xA5), kNotDocument},
      {"folder.rxm", std::nullopt, "Error, Open file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.contents) {
      WriteFile(dir / c.name, *c.contents);
    } else {
      std::filesystem::create_directory(dir / c.name);
    }
    TestShell shell;
    auto ed = StartedEditor(shell);
    GiveCurrentDocument(*ed);
    OpenFrom(shell, *ed, dir / c.name);
    ASSERT_EQ(shell.boxes.size(), 1u);
    EXPECT_EQ(shell.boxes[0].text, c.message);
    EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
    EXPECT_EQ(shell.boxes[0].owner, BoxOwner::MainWindow);
    ExpectCurrentDocumentKept(*ed);
    // A refused file must not touch the window either: no geometry, no fonts, no caret.
    EXPECT_TRUE(shell.calls.empty());
  }
  TestShell shell;
  auto ed = StartedEditor(shell);
  GiveCurrentDocument(*ed);
  OpenFrom(shell, *ed, dir / "no-such-file.rxm");
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Open file."});
  ExpectCurrentDocumentKept(*ed);
}

// Reads that fail part way, through a file that claims more than it holds or cannot seek.
TEST(DocumentOpen, FailedReadsKeepTheCurrentDocument) {
  const Bytes whole = Concat(Header("ID-RXM8"), ToBytes(kAiNewline));
  // The third value is the size the file claims. The whole file has 262 bytes, so 262 passes the
  // size check even when only 100 bytes can be read, and a claim of 4000 gets past the header and
  // fails in the text.
  const FailedRead cases[] = {
      {"size unknown", whole, std::nullopt, false, "Error, Seek 2."},
      {"no seek to the start", whole, 262, true, "Error, Seek 0."},
      {"header short", Bytes(whole.begin(), whole.begin() + 100), 262, false, "Error, Read header."},
      {"text short", whole, 4000, false, "Error, Read file."},
  };
  for (const FailedRead& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = StartedEditor(shell);
    GiveCurrentDocument(*ed);
    FakeInputFile file(c);
    // Goes in behind the dialog, since these faults are hard to bring about with a real file.
    LoadDocument(*ed, file, "/elsewhere/new.rxm");
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{c.message});
    // In the last row the header has already been read well. Nothing from it may be applied, and
    // the current text not overwritten, until the whole read has succeeded.
    ExpectCurrentDocumentKept(*ed);
    EXPECT_EQ(shell.caption, "");
  }
}

TEST(DocumentOpen, AnyByteSevenIsAccepted) {
  ScratchDir dir;
  Bytes file = Concat(Header("ID-RXM8"), ToBytes(kAiNewline));
  file[7] = 'X';
  WriteFile(dir / "b7.rxm", file);
  TestShell shell;
  auto ed = StartedEditor(shell);
  OpenFrom(shell, *ed, dir / "b7.rxm");
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(ed->state.lastPos, 2);
  // The X is accepted but not taken over, so a later save writes the proper magic again.
  EXPECT_EQ(ed->record.bytes[7], 0);  // the record's magic still ends with its zero
}

TEST(DocumentOpen, Version7ReadsOnlyTheText) {
  ScratchDir dir;
  Bytes header = Header("ID-RXM7", 1);
  header[8] = 7;  // KetaSuu 7 and a bookmark: neither may be used
  header[53 + 0] = 'Z';
  WriteFile(dir / "old.rxm", Concat(header, ToBytes(kAiNewline)));
  TestShell shell;
  auto ed = StartedEditor(shell);
  GiveCurrentDocument(*ed);
  // Moves the caret away from 0,0, so that the reset expected below can be seen.
  ed->state.caretLine = 4;
  ed->state.caretCell = 2;
  OpenFrom(shell, *ed, dir / "old.rxm");
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{kVersion7});
  EXPECT_EQ(ed->state.lastPos, 2);
  EXPECT_EQ(std::memcmp(ed->text.bytes.get(), kAiNewline.data(), 6), 0);
  EXPECT_EQ(ed->settings.ketaSuu, 12);  // the current settings stay
  EXPECT_EQ(ed->settings.bodyFont.name, "FixedSys");
  // Settings and bookmarks differ here: the current settings stay, but the current bookmarks
  // belong to the replaced text and are dropped, and the file's own are ignored.
  EXPECT_EQ(ed->bookmarks.lastBookmark, -1);
  EXPECT_EQ(ed->bookmarks.slots[0], kNoPos);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 0);
  EXPECT_TRUE(ed->state.documentSaved);
  EXPECT_EQ(ed->document.name, "old.rxm");
  // Shorter than the list after a full open: no settings were read, so geometry and tool windows
  // are left alone.
  const std::vector<std::string> expected{"WarmFontCache", "RecreateCaret", "MoveEditCaret"};
  EXPECT_EQ(shell.calls, expected);
}

TEST(DocumentOpen, TextBeyondCapacityIsCut) {
  ScratchDir dir;
  constexpr std::int32_t kCapacity = 262144;
  Bytes header = Header("ID-RXM8");
  // Bookmarks at 131,000 (inside the loaded text) and 131,100 (beyond it).
  auto put = [&](int slot, std::int32_t v) { std::memcpy(&header[128 + 4 * slot], &v, 4); };
  put(0, 131000);
  put(1, 131100);
  // The capacity is in bytes and holds 131,072 cells. The text is 200 bytes longer, so the last
  // 100 cells are left out and the last position is 131,071.
  Bytes text(kCapacity + 200, 'a');
  WriteFile(dir / "big.rxm", Concat(header, text));
  TestShell shell;
  auto ed = StartedEditor(shell, kCapacity);
  OpenFrom(shell, *ed, dir / "big.rxm");
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{kTooLarge});
  EXPECT_EQ(ed->state.lastPos, kCapacity / 2 - 1);
  EXPECT_EQ(ed->bookmarks.lastBookmark, 0);
  EXPECT_EQ(ed->bookmarks.slots[0], 131000);
  // 131,100 is a position in the file's text but not in the part that was loaded, so the slot is
  // emptied and lastBookmark falls back to 0.
  EXPECT_EQ(ed->bookmarks.slots[1], kNoPos);
  // Being cut does not make the document changed; closing it asks nothing.
  EXPECT_FALSE(HasUnsavedChanges(*ed));
}

// Seven bytes give three whole cells. The seventh is kept in the buffer at index 6, but lastPos
// does not count it.
TEST(DocumentOpen, OddLengthLoadsTheLastByteBehindTheText) {
  ScratchDir dir;
  WriteFile(dir / "odd.rxm", Concat(Header("ID-RXM8"), ToBytes(kAiNewline + "q")));
  TestShell shell;
  auto ed = StartedEditor(shell);
  OpenFrom(shell, *ed, dir / "odd.rxm");
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(ed->state.lastPos, 2);
  EXPECT_EQ(ed->text.bytes[6], 'q');
}

// A header full of nonsense: the settings come back in range, the bookmarks keep their leading
// increasing run, the caret is brought back with its messages; nothing else happens.
TEST(DocumentOpen, DamagedHeaderIsBroughtIntoRange) {
  ScratchDir dir;
  Bytes header(256, 0xFF);
  // Seven bytes only, so byte 7 stays 0xFF and the file is still recognised.
  std::memcpy(header.data(), "ID-RXM8", 7);
  auto put = [&](int slot, std::int32_t v) { std::memcpy(&header[128 + 4 * slot], &v, 4); };
  put(0, 1);
  put(1, 0);  // out of order: it and everything behind it go
  put(2, 2);
  WriteFile(dir / "bad.rxm", Concat(header, ToBytes(kAiNewline)));
  TestShell shell;
  auto ed = StartedEditor(shell);
  OpenFrom(shell, *ed, dir / "bad.rxm");
  EXPECT_EQ(ed->state.lastPos, 2);
  // Tests the range, not one value, because the lower bounds are themselves part of the settings.
  EXPECT_GE(ed->settings.ketaSuu, ed->settings.minKetaSuu);
  EXPECT_LE(ed->settings.ketaSuu, kMaxKetaSuu);
  EXPECT_GE(ed->settings.gyouSuu, ed->settings.minGyouSuu);
  EXPECT_LE(ed->settings.gyouSuu, kMaxGyouSuu);
  EXPECT_EQ(ed->bookmarks.lastBookmark, 0);
  // The run 1, 0, 2 ends after its first value. The 2 behind it goes as well, although it is
  // greater than 1 and inside the text.
  EXPECT_EQ(ed->bookmarks.slots[1], kNoPos);
  // The saved copy is cleaned too, so the dropped slots do not make the bookmarks look changed.
  EXPECT_EQ(ed->savedBookmarks.slots[1], kNoPos);
  // LastCaret of -1 everywhere: a position outside the text.
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"指定位置はテキストの範囲外なので調整しました。"});
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_EQ(ed->state.caretCell, 0);
  EXPECT_EQ(ed->page.currentPage, 1);
}

TEST(DocumentFormat, MagicDecidesAndByteSevenIsIgnored) {
  struct Case {
    const char* magic;
    DocumentFormat expected;
  };
  // ID-RXM has six characters and leaves a zero where the version digit belongs, which is no known
  // version.
  const Case cases[] = {
      {"ID-RXM8", DocumentFormat::Current},     {"ID-RXM7", DocumentFormat::Version7},
      {"ID-RXM9", DocumentFormat::NotDocument}, {"ID-RXM", DocumentFormat::NotDocument},
      {"Id-RXM8", DocumentFormat::NotDocument},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, kDocumentHeaderSize> header{};
    std::memcpy(header.data(), c.magic, std::strlen(c.magic));
    // Each magic is tried with three values in byte 7, and the result must be the same for all of
    // them, for refused magics too.
    for (std::uint8_t b7 : {0x00, 0x01, 0xFF}) {
      header[7] = b7;
      EXPECT_EQ(FormatOfHeader(header), c.expected) << c.magic << " byte 7 " << int(b7);
    }
  }
}

}  // namespace
}  // namespace rxm::test
