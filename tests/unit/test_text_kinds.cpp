// Text files as today's desktops write them: UTF-8 and UTF-16 told from Shift-JIS, LF-only line ends, and
// the two kinds of the text save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "FileScratch.h"
#include "TextFileEditor.h"
#include "core/Cp932.h"
#include "files/TextFile.h"
#include "settings/SettingsCodec.h"

namespace rxm::test {
namespace {

constexpr std::int32_t kCapacity = 262144;
constexpr char kTooLarge[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みました。";
constexpr char kReplaced[] = "次の文字はシフトJISにないため、「〓」に置き換えました。\r\r";
constexpr char kBom8[] = "\xEF\xBB\xBF";
constexpr char kFitsNone[] = "文字コードを判別できなかったため、シフトJISとして読み込みました。";

using K = TextKind;

// Code page 932 bytes written as UTF-8 for legibility.
std::string Sj(std::string_view utf8) { return Utf8ToCp932(utf8).bytes; }
// The added zero byte fills the second half of a cell whose first half is the last character of an
// odd-length text. After an even-length text it would start a cell of its own, which is why one
// row below cuts it off again.
std::string Z(std::string_view s) { return std::string(s) + std::string(1, '\0'); }  // a cell (s, 0)
constexpr char NL[] = "\r\n";                                                        // the newline cell

// lastPos is the index of the last cell, so the byte count is twice lastPos + 1; an empty
// document, with lastPos at -1, gives no bytes. Copying by length keeps the zero bytes inside
// cells.
Bytes TextOf(const Editor& ed) {
  const auto n = 2 * static_cast<std::size_t>(ed.state.lastPos + 1);
  return Bytes(ed.text.bytes.get(), ed.text.bytes.get() + n);
}

// The answers must be queued before SaveTextFile runs, because it takes the path and the kind from
// the shell. Without a kind nothing is queued, and the save goes ahead in the kind it proposes.
// The result is read back from disk, so callers compare what was really written.
Bytes SaveText(TestShell& shell, Editor& ed, const std::string& path, std::optional<TextKind> kind = {}) {
  shell.dialogAnswers.push_back(path);
  if (kind) shell.textKindAnswers.push_back(*kind);
  SaveTextFile(ed);
  return ReadWholeFile(path);
}

struct FileCase {
  const char* what;
  std::string file;        // the bytes of the file opened
  std::string cells;       // the cells it gives
  TextKind kind;           // the kind the text save then proposes
  bool lf;                 // remembered as LF line ends
  std::string names;       // the characters named as 〓 (UTF-8), "" for no notice
  std::string saved;       // what the save in the proposed kind writes
  std::string otherSaved;  // what the save in the other kind writes
  bool fitsNone = false;   // read as Shift-JIS with the notice that no encoding reads it
};

TEST(TextFileKinds, TableOfFiles) {
  const std::string smile = "\xF0\x9F\x98\x80";  // 😀, outside the BMP and code page 932
  const FileCase cases[] = {
      {"UTF-8 mark", std::string(kBom8) + "あ\n", Sj("あ") + NL, K::Utf8, true, "", std::string(kBom8) + "あ\n",
       Sj("あ") + "\n"},
      {"UTF-8 mark, ASCII only", std::string(kBom8) + "ab\r\n", Z("ab").substr(0, 2) + NL, K::Utf8, false, "",
       std::string(kBom8) + "ab\r\n", "ab\r\n"},
      {"UTF-16LE mark", std::string("\xFF\xFE\x42\x30\r\0\n\0", 8), Sj("あ") + NL, K::Utf8, false, "", "あ\r\n",
       Sj("あ") + NL},
      {"UTF-16BE mark", std::string("\xFE\xFF\0a\0\n", 6), Z("a") + NL, K::Utf8, true, "", "a\n", "a\n"},
      {"UTF-16 surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), Sj("〓"), K::Utf8, false,
       smile + " U+1F600", "〓", Sj("〓")},
      {"UTF-16 lone surrogate, odd byte count",
       std::string("\xFF\xFE\x00\xD8"
                   "a\0b",
                   7),
       Sj("〓") + Z("a") + Sj("〓"), K::Utf8, false, "（読み取れない文字）", "〓a〓", Sj("〓") + "a" + Sj("〓")},
      {"ASCII only", "abc\r\n", "abc" + Z("") + NL, K::ShiftJis, false, "", "abc\r\n", "abc\n"},
      {"ASCII with LF", "ab\ncd\n", std::string("ab") + NL + "cd" + NL, K::ShiftJis, true, "", "ab\ncd\n", "ab\ncd\n"},
      {"Shift-JIS, not valid UTF-8", Sj("あい\r\n"), Sj("あい") + NL, K::ShiftJis, false, "", Sj("あい\r\n"), "あい\n"},
      {"Shift-JIS with LF only", Sj("日本\n語\n"), Sj("日本") + NL + Sj("語") + NL, K::ShiftJis, true, "",
       Sj("日本\n語\n"), "日本\n語\n"},
      {"Shift-JIS lead byte before LF", "\x82\nx", Z("\x82") + NL + Z("x"), K::ShiftJis, true, "", "\x82\nx",
       "\xEF\xBF\xBD\nx", true},
      {"UTF-8 Japanese with LF", "日本語\nﾃｷｽﾄ\n", Sj("日本語") + NL + Sj("ﾃｷｽﾄ") + NL, K::Utf8, true, "",
       "日本語\nﾃｷｽﾄ\n", Sj("日本語\nﾃｷｽﾄ\n")},
      {"UTF-8 Japanese with CR LF", "日本語\r\nです", Sj("日本語") + NL + Sj("です"), K::Utf8, false, "",
       "日本語\r\nです", Sj("日本語\r\nです")},
      {"UTF-8 mixed line ends", "あ\r\nい\nう", Sj("あ") + NL + Sj("い") + Z("\n") + Sj("う"), K::Utf8, false, "",
       "あ\r\nい\nう", Sj("あ\r\nい\nう")},
      {"UTF-8 outside code page 932", smile + "a\n©", Sj("〓") + Z("a") + NL + Sj("〓"), K::Utf8, true,
       smile + " U+1F600　© U+00A9", "〓a\n〓", Sj("〓a\n〓")},
      {"UTF-8 look-alikes folded and given back", "〜−", Sj("～－"), K::Utf8, false, "", "〜−", Sj("～－")},
      {"UTF-8 mark, broken sequence", std::string(kBom8) + "a\xFF", Z("a") + Sj("〓"), K::Utf8, false,
       "（読み取れない文字）", std::string(kBom8) + "a〓", "a" + Sj("〓")},
      {"empty", "", "", K::ShiftJis, false, "", "", ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteFile(dir / "in.txt", ToBytes(c.file));
    TestShell shell;
    auto ed = TextEditor(shell);
    OpenText(shell, *ed, dir / "in.txt");
    EXPECT_EQ(TextOf(*ed), ToBytes(c.cells));
    std::vector<std::string> notices;
    if (c.fitsNone) notices.push_back(kFitsNone);
    if (!c.names.empty()) notices.push_back(kReplaced + c.names);
    EXPECT_EQ(shell.Texts(), notices);
    EXPECT_EQ(ed->document.textForm.kind, c.kind);
    EXPECT_EQ(ed->document.textForm.lfLineEnds, c.lf);
    shell.boxes.clear();
    EXPECT_EQ(SaveText(shell, *ed, dir / "out.txt"), ToBytes(c.saved));
    EXPECT_EQ(shell.proposedKinds, std::vector{c.kind});
    const TextKind other = c.kind == K::Utf8 ? K::ShiftJis : K::Utf8;
    EXPECT_EQ(SaveText(shell, *ed, dir / "other.txt", other), ToBytes(c.otherSaved));
    EXPECT_EQ(ed->state.documentSaved, true);
  }
}

// Lines of Japanese prose, half-width katakana, ASCII and tabs, LF line ends, over many read chunks.
std::string LinuxText(std::size_t lines) {
  // The five lines take 106 bytes in UTF-8 with their line ends, so 3,000 lines make 63,600 bytes,
  // well inside the capacity. The differing line lengths keep shifting where characters fall, and
  // the empty line puts two line ends in a row.
  const std::string kinds[] = {"吾輩は猫である。名前はまだ無い。", "ｶﾀｶﾅ and ASCII\tx", "「～」、－（全角）", "", "ab"};
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += kinds[i % 5] + "\n";
  return text;
}

TEST(TextFileKinds, RoundTripsChangeNoByte) {
  const std::string utf8 = LinuxText(3000);
  const struct {
    const char* what;
    std::string file;
    bool fitsNone = false;  // told that it was read as Shift-JIS
  } cases[] = {
      {"UTF-8 with LF", utf8},
      {"Shift-JIS with LF", Sj(utf8)},
      {"Shift-JIS with CR LF", Sj("あ\r\nabc")},
      {"Shift-JIS of lone CRs and LFs", "a\rb\n\r\n\x82\r", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    WriteFile(dir / "in.txt", ToBytes(c.file));
    TestShell shell;
    auto ed = TextEditor(shell);
    OpenText(shell, *ed, dir / "in.txt");
    EXPECT_EQ(shell.Texts(), c.fitsNone ? std::vector<std::string>{kFitsNone} : std::vector<std::string>{});
    EXPECT_EQ(SaveText(shell, *ed, dir / "out.txt"), ToBytes(c.file));
  }
}

TEST(TextFileKinds, TheProposalFollowsTheOpenedFile) {
  ScratchDir dir;
  WriteFile(dir / "u.txt", ToBytes("日本語\n"));
  WriteFile(dir / "s.txt", ToBytes(Sj("日本語\r\n")));
  TestShell shell;
  auto ed = TextEditor(shell);
  SaveText(shell, *ed, dir / "new.txt");  // a new document
  OpenText(shell, *ed, dir / "u.txt");
  SaveText(shell, *ed, dir / "a.txt", K::ShiftJis);  // the choice does not change what the file was
  SaveText(shell, *ed, dir / "b.txt");
  OpenText(shell, *ed, dir / "s.txt");
  SaveText(shell, *ed, dir / "c.txt");
  // The list holds what was offered, not what was chosen: the third entry is still UTF-8 although
  // the save before it was made in Shift-JIS. A new document is offered Shift-JIS.
  EXPECT_EQ(shell.proposedKinds, (std::vector{K::ShiftJis, K::Utf8, K::Utf8, K::ShiftJis}));
  EXPECT_EQ(ReadWholeFile(dir / "a.txt"), ToBytes(Sj("日本語\n")));  // LF kept in Shift-JIS as well
}

TEST(TextFileKinds, UnreadableCodesAreCountedInTheUtf8Save) {
  ScratchDir dir;
  TestShell shell;
  auto ed = TextEditor(shell);
  // The length is given because the text contains a zero byte. The eight bytes are four cells:
  // (80, 0), (82 A0), (FD FE) and (F0 40).
  SetText(*ed, std::string("\x80\0\x82\xA0\xFD\xFE\xF0\x40", 8));  // 0x80, あ, 0xFD 0xFE, a user-defined code
  const Bytes saved = SaveText(shell, *ed, dir / "out.txt", K::Utf8);
  // 0x80, 0xFD and 0xFE each become U+FFFD, so one cell can give two of them. F0 40 maps to U+E000
  // in the private use area and is not counted, which leaves three places for the notice.
  EXPECT_EQ(saved, ToBytes("\xEF\xBF\xBD"
                           "あ\xEF\xBF\xBD\xEF\xBF\xBD\xEE\x80\x80"));
  ASSERT_EQ(shell.boxes.size(), 1u);
  EXPECT_NE(shell.boxes[0].text.find("3か所"), std::string::npos);
  EXPECT_EQ(shell.boxes[0].style, BoxStyle::Information);
}

TEST(TextFileKinds, CapacityCountsTheConvertedCells) {
  // é has no form and takes a cell; 300,000 half-width katakana pair into 150,000 cells, beyond the
  // capacity; 😀 lies beyond the cut and is not named.
  std::string file = "é";
  for (int i = 0; i < 300000; ++i) file += "ｱ";
  file += "\xF0\x9F\x98\x80";
  ScratchDir dir;
  WriteFile(dir / "big.txt", ToBytes(file));
  TestShell shell;
  auto ed = TextEditor(shell);
  OpenText(shell, *ed, dir / "big.txt");
  EXPECT_EQ(shell.Texts(), (std::vector<std::string>{kTooLarge, kReplaced + std::string("é U+00E9")}));
  EXPECT_EQ(ed->state.lastPos, kCapacity / 2 - 1);
  Bytes expected = ToBytes(Sj("〓"));
  expected.resize(kCapacity, 0xB1);
  EXPECT_EQ(TextOf(*ed), expected);

  // A Shift-JIS file far larger than what is read of it.
  WriteFile(dir / "huge.txt", Bytes(4 * kCapacity, 'a'));
  shell.boxes.clear();
  OpenText(shell, *ed, dir / "huge.txt");
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{kTooLarge});
  EXPECT_EQ(TextOf(*ed), Bytes(kCapacity, 'a'));
}

TEST(TextFileKinds, FailuresKeepTheCurrentDocumentAndTheOldFile) {
  const FailedRead cases[] = {
      {"UTF-8 text short", ToBytes("日本語\n"), 5000, false, "Error, Read file."},
      {"UTF-16 text short", ToBytes(std::string("\xFF\xFE\x42\x30", 4)), 40000, false, "Error, Read file."},
  };
  for (const FailedRead& c : cases) {
    SCOPED_TRACE(c.what);
    TestShell shell;
    auto ed = TextEditor(shell);
    SetText(*ed, "\x82\xA2\x82\xA2");
    ed->document.name = "current.rxm";
    // Marked as unsaved beforehand, so a failed load that wrongly reset the flag would show.
    ed->state.documentSaved = false;
    FakeInputFile file(c);
    LoadTextFile(*ed, file, "/elsewhere/new.txt");
    EXPECT_EQ(shell.Texts(), std::vector<std::string>{c.message});
    // Text, name and saved flag must all be as before, so a load may replace the document only
    // after the whole file has been read.
    EXPECT_EQ(TextOf(*ed), ToBytes("\x82\xA2\x82\xA2"));
    EXPECT_EQ(ed->document.name, "current.rxm");
    EXPECT_FALSE(ed->state.documentSaved);
  }

  ScratchDir dir;
  TestShell shell;
  auto ed = TextEditor(shell);
  // The text takes 1,009 bytes in UTF-8, well over the limit of 100 set below, so the write has to
  // fail.
  SetText(*ed, Sj(std::string(1000, 'x') + "日本語"));
  WriteFile(dir / "out.txt", ToBytes("old"));
  {
    // The inner block ends the limit before the checks that follow.
    FileSizeLimit limit(100);
    SaveText(shell, *ed, dir / "out.txt", K::Utf8);
  }
  EXPECT_EQ(shell.Texts(), std::vector<std::string>{"Error, Write file."});
  EXPECT_EQ(ReadWholeFile(dir / "out.txt"), ToBytes("old"));
  // The old file is the only one left in the directory, so a failed save leaves no partial file
  // beside it.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

}  // namespace
}  // namespace rxm::test
