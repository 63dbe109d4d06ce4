// Files as other programs write them, opened untouched and saved again in the kind proposed: the same bytes,
// or a notice that names every change; the shared codes' characters come back as the file had them.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "FileScratch.h"
#include "TextFileEditor.h"
#include "core/Cp932.h"
#include "files/TextFile.h"

namespace rxm::test {
namespace {

constexpr char kBom8[] = "\xEF\xBB\xBF";
constexpr char kChanged[] = "次の文字はシフトJISでは同じコードの文字と区別できないため、置き換えました。\r\r";
constexpr char kEucJpNotice[] = "EUC-JPでは保存できないため、UTF-8を選んであります。";
constexpr char kIso2022JpNotice[] = "ISO-2022-JPでは保存できないため、UTF-8を選んであります。";

// utf8 in charset, as iconv writes it (the other programs' converter).
std::string Encoded(const char* charset, const std::string& utf8) {
  const iconv_t cd = iconv_open(charset, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << charset;
  std::string out(4 * utf8.size() + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* o = out.data();
  std::size_t left = utf8.size(), room = out.size();
  EXPECT_NE(iconv(cd, &in, &left, &o, &room), static_cast<std::size_t>(-1)) << charset;
  iconv(cd, nullptr, nullptr, &o, &room);  // back to the initial shift state
  iconv_close(cd);
  out.resize(out.size() - room);
  return out;
}

Bytes OpenAndSave(TestShell& shell, Editor& ed, const ScratchDir& dir, const std::string& file) {
  WriteFile(dir / "in.txt", ToBytes(file));
  OpenText(shell, ed, dir / "in.txt");
  shell.dialogAnswers.push_back(dir / "out.txt");
  SaveTextFile(ed);
  return ReadWholeFile(dir / "out.txt");
}

Bytes CellsOf(const Editor& ed) {
  return Bytes(ed.text.bytes.get(), ed.text.bytes.get() + 2 * static_cast<std::size_t>(ed.state.lastPos + 1));
}

struct RealFile {
  const char* what;
  std::string file;        // the bytes as the other program wrote them
  TextKind proposed;       // the kind the save proposes
  std::string saved;       // what that save writes: the file itself where it can
  bool cellsOfSaved;       // the cells are those of the saved UTF-8 file opened in its turn
  std::string notice;      // the notice on opening, "" for none
  std::string saveNotice;  // what the save dialog says, "" for nothing
};

TEST(TextRoundTrips, RealWorldFilesComeBackAsTheyWere) {
  const std::string linux = "値段は¥1,000〜¥2,000です。\n‖ − ¢ £ ¬ — ‾\n";
  const std::string notepad = std::string(kBom8) + "全角の～と∥と－。\r\n二行目\r\n";
  // ① ㈱ (NEC row 13), ⅰ and 髙 as the NEC-selected IBM rows, ⅰ and 髙 again as the IBM rows.
  const std::string sjis = "\x87\x40\x87\x8D\xEE\xEF\xED\xF2\r\n\xFA\x40\xFB\xFC\r\n";
  const std::string prose = "吾輩は猫である。名前はまだ無い。〜−‖―\nｶﾀｶﾅも\n";
  const std::string mail = "ISO-2022-JPのメールです。\r\n〜\r\n";
  const RealFile cases[] = {
      {"UTF-8 with LF, as Linux editors write it", linux, TextKind::Utf8, linux, true, "", ""},
      {"UTF-8 with a mark and CR LF, as Notepad writes it", notepad, TextKind::Utf8, notepad, false, "", ""},
      {"Shift-JIS with the NEC and IBM rows", sjis, TextKind::ShiftJis, sjis, false, "", ""},
      {"Shift-JIS of mixed line ends", Encoded("CP932", "あ\r\nい\nう\rえ"), TextKind::ShiftJis,
       Encoded("CP932", "あ\r\nい\nう\rえ"), false, "", ""},
      {"UTF-8 of mixed line ends", "あ\r\nい\nう\rえ\r\n", TextKind::Utf8, "あ\r\nい\nう\rえ\r\n", false, "", ""},
      {"EUC-JP, proposed as UTF-8", Encoded("EUC-JP", prose), TextKind::Utf8, prose, true, "", kEucJpNotice},
      // 鄧 is a JIS X 0212 kanji that the IBM rows hold; 丂 is in no row of code page 932.
      {"EUC-JP with JIS X 0212", Encoded("EUC-JP", "鄧と丂\n"), TextKind::Utf8, "鄧と〓\n", true,
       "次の文字はシフトJISにないため、「〓」に置き換えました。\r\r丂 U+4E02", kEucJpNotice},
      {"ISO-2022-JP, proposed as UTF-8", Encoded("ISO-2022-JP", mail), TextKind::Utf8, mail, true, "",
       kIso2022JpNotice},
      {"ISO-2022-JP with half-width katakana, by escape and by shift",
       "\x1B$B$\"\x1B(I1\x1B(B \x1B$B$\"\x0E"
       "1\x0F\n",
       TextKind::Utf8, "あｱ あｱ\n", true, "", kIso2022JpNotice},
      {"ISO-2022-JP with JIS Roman", "\x1B(J\\100~\x1B(B\n", TextKind::Utf8, "¥100‾\n", true, "", kIso2022JpNotice},
      {"UTF-8 mixing 〜 and ～: the fewer named", "〜〜～\n", TextKind::Utf8, "〜〜〜\n", true,
       std::string(kChanged) + "～ U+FF5E → 〜 U+301C", ""},
      {"UTF-8 with ¥ and \\: the backslash named", "¥100 C:\\¥\n", TextKind::Utf8, "¥100 C:¥¥\n", true,
       std::string(kChanged) + "\\ U+005C → ¥ U+00A5", ""},
  };
  for (const RealFile& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    TestShell shell;
    auto ed = TextEditor(shell);
    const Bytes saved = OpenAndSave(shell, *ed, dir, c.file);
    EXPECT_EQ(saved, ToBytes(c.saved));
    EXPECT_EQ(shell.Texts(), c.notice.empty() ? std::vector<std::string>{} : std::vector{c.notice});
    EXPECT_EQ(shell.proposedKinds, std::vector{c.proposed});
    EXPECT_EQ(shell.saveNotices, std::vector<std::string>{c.saveNotice});
    if (c.cellsOfSaved) {
      TestShell other;
      auto reference = TextEditor(other);
      OpenText(other, *reference, dir / "out.txt");
      EXPECT_EQ(CellsOf(*ed), CellsOf(*reference));
    }
  }
}

// A text holding an escape character whose UTF-8 bytes spell an ISO-2022-JP file is written with the mark,
// so that it opens as the same characters; without such an escape the mark is left as the file had it.
TEST(TextRoundTrips, AnEscapeThatWouldReadAsIso2022JpKeepsItsCharacters) {
  const struct {
    const char* what;
    std::string file;  // read as Shift-JIS (zero bytes are no ISO-2022-JP)
    bool marked;
  } cases[] = {
      {"an escape into JIS X 0208", std::string("\x1B$B\0!\0,\0", 9), true},
      {"an escape that is none", "\x1B!x\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    TestShell shell;
    auto ed = TextEditor(shell);
    WriteFile(dir / "in.txt", ToBytes(c.file));
    OpenText(shell, *ed, dir / "in.txt");
    shell.dialogAnswers.push_back(dir / "out.txt");
    shell.textKindAnswers.push_back(TextKind::Utf8);
    SaveTextFile(*ed);
    const Bytes saved = ReadWholeFile(dir / "out.txt");
    const Bytes bom = ToBytes(kBom8);
    EXPECT_EQ(saved.size() >= bom.size() && std::equal(bom.begin(), bom.end(), saved.begin()), c.marked);
    // Opened again and saved as UTF-8 once more: the same characters, the same bytes.
    TestShell other;
    auto reopened = TextEditor(other);
    OpenText(other, *reopened, dir / "out.txt");
    other.dialogAnswers.push_back(dir / "again.txt");
    other.textKindAnswers.push_back(TextKind::Utf8);
    SaveTextFile(*reopened);
    EXPECT_EQ(ReadWholeFile(dir / "again.txt"), saved);
  }
}

}  // namespace
}  // namespace rxm::test
