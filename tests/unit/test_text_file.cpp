/*
 * Checks how a text file becomes two-byte cells in an editor and how those cells go back to bytes
 * on disk. A test writes bytes into a scratch folder, queues the path as the answer of the file
 * dialog, opens it, and compares the cells, the messages and the document state with what it
 * expects; a save then runs the same way in the other direction. Read errors come from a fake
 * input file handed straight to the loader, write errors from a limit on file size. Both groups of
 * failure tests also check that what was there before, the open document or the old file, is
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "TextFileEditor.h"
#include "TextFileModel.h"
#include "files/TextFile.h"
#include "settings/SettingsCodec.h"

namespace rxm::test {
namespace {

constexpr char kTooLarge[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みました。";
constexpr char kFitsNone[] = "文字コードを判別できなかったため、シフトJISとして読み込みました。";
// Counted in bytes of cells, not in cells: 262144 bytes hold 131072 cells, so the last possible
// position is 131071.
constexpr std::int32_t kCapacity = 262144;

// The save leaves out zero bytes, so input that itself contains zeros comes back shorter; this
// gives the form to compare the saved file with.
Bytes WithoutZeros(Bytes b) {
  std::erase(b, 0);
  return b;
}

// lastPos is the index of the last cell, so an empty text has -1 there. The 1 is added before the
// cast to an unsigned type; cast first, -1 would become a huge number.
Bytes TextOf(const Editor& ed) {
  const auto n = 2 * static_cast<std::size_t>(ed.state.lastPos + 1);
  return Bytes(ed.text.bytes.get(), ed.text.bytes.get() + n);
}

// The path has to be queued before the call, because the dialog is answered while SaveTextFile
// runs; with no answer queued the dialog counts as cancelled.
void SaveText(TestShell& shell, Editor& ed, const std::string& path) {
  shell.dialogAnswers.push_back(path);
  SaveTextFile(ed);
}

// Opens bytes as a text file and saves the text again; returns the cells and the saved file.
struct Trip {
  Bytes cells;
  Bytes saved;
  // Taken before the save, so these are the messages of the opening alone.
  std::vector<std::string> messages;
};
Trip RoundTrip(const Bytes& input, bool workBuffers = true) {
  ScratchDir dir;
  WriteFile(dir / "in.txt", input);
  TestShell shell;
  auto ed = TextEditor(shell, workBuffers);
  OpenText(shell, *ed, dir / "in.txt");
  Trip t{TextOf(*ed), {}, shell.Texts()};
  SaveText(shell, *ed, dir / "out.txt");
  t.saved = ReadWholeFile(dir / "out.txt");
  return t;
}

// Traced for "a\r\n": the CR may not be the second half of a cell, so "a" is closed with a zero
// and (CR, LF) follows, 4 bytes from 3. The save drops that zero and gives the 3 bytes back.
TEST(TextFileOpen, CellsFollowTheRule) {
  struct Case {
    std::string input;
    std::string cells;
    bool fitsNone = false;  // no encoding reads it: read as Shift-JIS with a notice
  };
  const Case cases[] = {
      {"\x82\xA0\r\nabc", std::string("\x82\xA0\r\nabc\0", 8)},  // あ, newline, (a, b), (c, 0)
      {"a\r\n", std::string("a\0\r\n", 4)},                      // a CR always begins a cell
      {"a\x82\xA0", std::string("a\0\x82\xA0", 4)},
      {"\x82\xA0"
       "a",
       std::string("\x82\xA0"
                   "a\0",
                   4)},
      {"ab\x82", std::string("ab\x82\0", 4), true},    // a lone lead byte at the end
      {"a\nb", std::string("a\0\r\nb\0", 6)},          // LF-only line ends: each LF a newline cell
      {"a\r\nb\nc", std::string("a\0\r\nb\nc\0", 8)},  // any CR: the byte rule, a stray LF stays a byte
      {"\r\r\n", std::string("\r\0\r\n", 4)},          // a lone CR stays a byte
      {"\n\r\n", std::string("\n\0\r\n", 4)},
      {"a\tb\x1A", "a\tb\x1A"},
      {"\x82\r", "\x82\r", true},  // a lead byte takes any byte
      {"\r", std::string("\r\0", 2)},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    const Trip t = RoundTrip(ToBytes(c.input));
    EXPECT_EQ(t.cells, ToBytes(c.cells));
    // The expected cells are written out by hand above; comparing them with ReferenceCells too
    // ties that function to known answers before the larger tests rely on it.
    EXPECT_EQ(t.cells, ReferenceCells(ToBytes(c.input)));
    EXPECT_EQ(t.messages, c.fitsNone ? std::vector<std::string>{kFitsNone} : std::vector<std::string>{});
    EXPECT_EQ(t.saved, ToBytes(c.input));  // no byte dropped, changed or added
  }
}

// Byte 16,383 is the last of the first chunk: "z" then 8,191 full-width characters put a cell start there.
TEST(TextFileOpen, CellsCrossTheChunkBoundary) {
  std::string prefix = "z";
  for (int i = 0; i < 8191; ++i) prefix += "\x82\xA0";
  // 1 + 2 * 8191 = 16383. If the chunk size changes, this stops the test, since the tails would no
  // longer straddle the boundary and the cases would prove nothing.
  ASSERT_EQ(prefix.size(), kTextChunkSize - 1);
  struct Case {
    const char* what;
    std::string tail;   // from byte 16,383 on
    std::string cells;  // the cells from that byte on
  };
  const Case cases[] = {
      {"single byte paired with the next chunk", "xyw", std::string("xyw\0", 4)},
      {"CR LF split", "\r\nq", std::string("\r\nq\0", 4)},
      {"single byte before a CR in the next chunk", "x\r\n", std::string("x\0\r\n", 4)},
      {"single byte before a lead byte in the next chunk", "x\x82\xA0", std::string("x\0\x82\xA0", 4)},
      {"lead byte at the boundary", "\x82\xA0", "\x82\xA0"},
      {"single byte ending a full chunk and the file", "x", std::string("x\0", 2)},
      {"lead byte ending a full chunk and the file", "\x82", std::string("\x82\0", 2)},
  };
  // The editor is built with and without work buffers, and the cells must not depend on which
  // memory the loader reads through.
  for (bool workBuffers : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (workBuffers ? "" : ", own buffers"));
      const Bytes input = ToBytes(prefix + c.tail);
      const Trip t = RoundTrip(input, workBuffers);
      // "z" takes a cell with a zero, so 16383 bytes become 16384. This must be an ASSERT: the
      // next line steps back from the end and would leave the buffer if the cells were too few.
      ASSERT_EQ(t.cells.size(), kTextChunkSize + c.cells.size());  // the prefix gives 8,192 cells
      EXPECT_EQ(Bytes(t.cells.end() - static_cast<std::ptrdiff_t>(c.cells.size()), t.cells.end()), ToBytes(c.cells));
      EXPECT_EQ(t.cells, ReferenceCells(input));
      EXPECT_EQ(t.saved, input);
    }
  }
}

// Several chunks of bytes rich in CR, LF, lead bytes and zeros, against the plain rule.
TEST(TextFileOpen, ManyChunksMatchTheStreamRule) {
  // A fixed seed and a plain remainder, with no library distribution, give the same bytes on every
  // platform, so a failure can be repeated.
  std::mt19937 rng(4242);
  const std::uint8_t pool[] = {0x0D, 0x0A, 0x82, 0xA0, 0x81, 0xE0, 0xFC, 0x9F, 'a', ' ', 0x00, 0xFD, 0x80, 0xA5};
  // With chunks of 16384 bytes these are 65539, 32768 and 70001: a short rest of 3 bytes, an end
  // exactly on a boundary, and a longer rest.
  for (std::size_t size : {kTextChunkSize * 4 + 3, kTextChunkSize * 2, std::size_t{70001}}) {
    Bytes input(size);
    for (auto& b : input) b = pool[rng() % sizeof pool];
    const Trip t = RoundTrip(input);
    EXPECT_EQ(t.cells, ReferenceCells(input)) << size;
    EXPECT_EQ(t.saved, WithoutZeros(input)) << size;  // zero bytes are taken for fill bytes
  }
}

TEST(TextFileOpen, TextBeyondCapacityIsCutAtCapacity) {
  struct Case {
    std::size_t fileBytes;
    bool warned;
  };
  // The edge lies between 262144 bytes, which fit without a warning, and 262145, which lose one
  // byte and warn.
  const Case cases[] = {{300000, true}, {kCapacity, false}, {kCapacity + 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileBytes);
    ScratchDir dir;
    WriteFile(dir / "big.txt", Bytes(c.fileBytes, 'a'));  // 'a' pairs: one file byte per cell byte
    TestShell shell;
    auto ed = TextEditor(shell);
    OpenText(shell, *ed, dir / "big.txt");
    EXPECT_EQ(shell.Texts(), c.warned ? std::vector<std::string>{kTooLarge} : std::vector<std::string>{});
    EXPECT_EQ(ed->state.lastPos, kCapacity / 2 - 1);
    EXPECT_EQ(TextOf(*ed), Bytes(kCapacity, 'a'));
  }
  // Cells take twice the room of the file: every CR a cell of its own.
  ScratchDir dir;
  // 140000 bytes are below the capacity, but as cells (CR, 0) they need 280000, so the limit must
  // be applied to the cells and not to the file size.
  WriteFile(dir / "cr.txt", Bytes(140000, 0x0D));
  TestShell shell;
  auto ed = TextEditor(shell);
  OpenText(shell, *ed, dir / "cr.txt");
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{kTooLarge});
  Bytes expected;
  for (int i = 0; i < kCapacity / 2; ++i) expected.insert(expected.end(), {0x0D, 0x00});
  EXPECT_EQ(TextOf(*ed), expected);
}

TEST(TextFileOpen, ReplacesTheDocumentButNotTheSettings) {
  ScratchDir dir;
  WriteFile(dir / "memo.txt", ToBytes("\x82\xA0\r\nabc"));
  DialogShell shell;
  auto ed = TextEditor(shell);
  // The values set from here on differ from those expected after the opening, so a field that is
  // not reset shows up; ketaSuu is the one that must survive.
  SetText(*ed, "\x82\xA2\x82\xA2");
  ed->settings.ketaSuu = 12;
  ed->bookmarks.slots[0] = 1;
  ed->bookmarks.lastBookmark = 0;
  ed->savedBookmarks.slots[0] = 1;
  ed->state.caretLine = 3;
  ed->state.documentSaved = false;
  OpenText(shell, *ed, dir / "memo.txt");
  EXPECT_EQ(shell.initialNames, std::vector<std::string>{"*.txt"});
  EXPECT_EQ(shell.dialogs, std::vector<FileDialog>{FileDialog::OpenText});
  // Four cells: あ, the newline, (a, b) and (c, 0), hence last position 3 and 4 cells in use.
  EXPECT_EQ(ed->state.lastPos, 3);
  EXPECT_EQ(ed->settings.ketaSuu, 12);
  EXPECT_EQ(ed->bookmarks.lastBookmark, -1);
  EXPECT_EQ(ed->bookmarks.slots[0], kNoPos);
  EXPECT_EQ(ed->savedBookmarks.slots[0], kNoPos);
  EXPECT_EQ(ed->state.caretLine, 0);
  EXPECT_TRUE(ed->state.documentSaved);
  EXPECT_EQ(ed->document.name, "memo.txt");
  EXPECT_EQ(ed->document.path, dir / "memo.txt");
  EXPECT_EQ(shell.caption, "memo.txt");
  EXPECT_EQ(shell.cellsInUse, 4);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"MoveEditCaret", "WarmFontCache"}));
  EXPECT_GT(shell.wholePageInvalidations, 0);
}

void GiveCurrentDocument(Editor& ed) {
  SetText(ed, "\x82\xA2\x82\xA2");
  ed.document.name = "current.rxm";
  ed.document.path = "/somewhere/current.rxm";
  ed.state.documentSaved = false;
}

// Must be kept in step with the values set in GiveCurrentDocument.
void ExpectCurrentDocumentKept(const Editor& ed) {
  EXPECT_EQ(TextOf(ed), ToBytes("\x82\xA2\x82\xA2"));
  EXPECT_EQ(ed.document.name, "current.rxm");
  EXPECT_EQ(ed.document.path, "/somewhere/current.rxm");
  EXPECT_FALSE(ed.state.documentSaved);
}

TEST(TextFileOpen, FailuresKeepTheCurrentDocument) {
  Bytes full(kTextChunkSize, 'a');
  full.back() = 'x';  // the cell at the end of the chunk asks for the byte after it
  // The short reads come from a claimed size larger than the bytes supplied, such as 5000 against
  // the 3 of "abc".
  const FailedRead cases[] = {
      {"size unknown", ToBytes("abc"), std::nullopt, false, "Error, Seek 2."},
      {"no seek to the start", ToBytes("abc"), 3, true, "Error, Seek 0."},
      {"chunk short", ToBytes("abc"), 5000, false, "Error, Read file."},
      {"looked-ahead byte missing", full, kTextChunkSize + 1, false, "Error, Read file."},
      {"second chunk missing", full, 3 * kTextChunkSize, false, "Error, Read file."},
  };
  for (const FailedRead& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = TextEditor(shell);
    GiveCurrentDocument(*ed);
    FakeInputFile file(c);
    LoadTextFile(*ed, file, "/elsewhere/new.txt");
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{c.message});
    ExpectCurrentDocumentKept(*ed);
    // A successful opening moves the caret and warms the font cache; a failed one must stop before
    // either.
    EXPECT_TRUE(shell.calls.empty());
  }
  ScratchDir dir;
  std::filesystem::create_directory(dir / "folder.txt");
  for (const std::string& path : {dir / "folder.txt", dir / "missing.txt"}) {
    TestShell shell;
    auto ed = TextEditor(shell);
    GiveCurrentDocument(*ed);
    OpenText(shell, *ed, path);
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Open file."}) << path;
    ExpectCurrentDocumentKept(*ed);
  }
  TestShell shell;
  auto ed = TextEditor(shell);
  GiveCurrentDocument(*ed);
  OpenTextFile(*ed);  // cancelled
  ExpectCurrentDocumentKept(*ed);
  EXPECT_TRUE(shell.boxes.empty());
}

TEST(TextFileSave, DropsTheZeroFillBytes) {
  ScratchDir dir;
  DialogShell shell;
  auto ed = TextEditor(shell);
  // The literal is split because a hex escape takes as many hex digits as follow: "\xA0d" would be
  // read as one escape.
  SetText(*ed, std::string("a\0bc\x82\xA0"
                           "d\0",
                           8));
  SaveText(shell, *ed, dir / "out.txt");
  EXPECT_EQ(ReadWholeFile(dir / "out.txt"), ToBytes("abc\x82\xA0"
                                                    "d"));
  EXPECT_TRUE(shell.boxes.empty());
  EXPECT_EQ(ed->document.name, kNewDocumentName);  // saving as text is no save of the document
  EXPECT_TRUE(ed->document.path.empty());

  // More than one block of output: 60,000 cells of one character each.
  std::string half;
  for (int i = 0; i < 60000; ++i) half += std::string("k\0", 2);
  SetText(*ed, half);
  ed->state.documentSaved = false;
  SaveText(shell, *ed, dir / "out.txt");
  EXPECT_EQ(ReadWholeFile(dir / "out.txt"), Bytes(60000, 'k'));
  EXPECT_FALSE(ed->state.documentSaved);

  // out.txt still holds 60000 bytes here, so an empty text must replace the old content and still
  // leave a file.
  SetText(*ed, "");
  SaveText(shell, *ed, dir / "out.txt");
  EXPECT_TRUE(ReadWholeFile(dir / "out.txt").empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "out.txt"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST(TextFileSave, ProposesTheNameWithTxt) {
  DialogShell shell;
  auto ed = TextEditor(shell);
  // No answer is queued, so nothing is written, yet the shell has already recorded the proposed
  // name.
  SaveTextFile(*ed);
  ed->document.name = "memo.txt";
  ed->document.path = "/home/w/memo.txt";
  SaveTextFile(*ed);
  ed->document.name = "novel.rxm";
  // The dot in the folder name must stay: only the extension of the file name is exchanged for
  // .txt.
  ed->document.path = "/home/w/v1.2/novel.rxm";
  SaveTextFile(*ed);
  const std::vector<std::string> expected{"新規作成.txt", "/home/w/memo.txt", "/home/w/v1.2/novel.txt"};
  EXPECT_EQ(shell.initialNames, expected);
  EXPECT_EQ(shell.dialogs, std::vector<FileDialog>(3, FileDialog::SaveText));
}

TEST(TextFileSave, FailuresLeaveTheOldFileIntact) {
  ScratchDir dir;
  TestShell shell;
  auto ed = TextEditor(shell);
  SetText(*ed, std::string(2000, 'x'));
  SaveText(shell, *ed, dir / "no-folder/out.txt");
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Create file."});

  WriteFile(dir / "out.txt", ToBytes("old"));
  shell.boxes.clear();
  {
    // The text saves as 2000 bytes, far over the limit of 100, so writing fails partway. The block
    // ends the limit before the files are looked at.
    FileSizeLimit limit(100);
    SaveText(shell, *ed, dir / "out.txt");
  }
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Write file."});
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Warning);
  EXPECT_EQ(ReadWholeFile(dir / "out.txt"), ToBytes("old"));
  // A partly written file left under another name would show up here.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace rxm::test
