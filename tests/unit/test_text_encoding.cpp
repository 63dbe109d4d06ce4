#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileScratch.h"
#include "files/TextEncoding.h"

namespace rxm::test {
namespace {

TEST(TextEncoding, DetectionByMarkThenByContent) {
  const struct {
    std::string bytes;
    bool whole;
    FileEncoding encoding;
    std::size_t mark;
    bool fitsNone = false;
  } cases[] = {
      {"\xEF\xBB\xBF", true, FileEncoding::Utf8, 3},
      {"\xEF\xBB\xBF\x82\xA0", true, FileEncoding::Utf8, 3},  // the mark decides, whatever follows
      {"\xFF\xFE", true, FileEncoding::Utf16LE, 2},
      {"\xFE\xFF\0a", true, FileEncoding::Utf16BE, 2},
      {"\xEF\xBB", true, FileEncoding::EucJp, 0},  // half a mark: no Shift-JIS code, an EUC-JP kanji
      {"", true, FileEncoding::ShiftJis, 0},
      {"plain ASCII\n", true, FileEncoding::ShiftJis, 0},
      {"\xC3\xA9", true, FileEncoding::Utf8, 0},
      {"\xF0\x9F\x98\x80", true, FileEncoding::Utf8, 0},
      {"\xE3\x81", true, FileEncoding::ShiftJis, 0},  // cut at the end of the file
      {"a\xE3\x81", false, FileEncoding::Utf8, 0},    // cut where the reading stopped: the rest is unknown
      {"\xC3\xA9\xE3\x81", false, FileEncoding::Utf8, 0},
      {"\xC3\xA9\xE3\x81", true, FileEncoding::ShiftJis, 0},
      {"\xC0\xAF", true, FileEncoding::ShiftJis, 0},                    // overlong
      {"\xED\xA0\x80", true, FileEncoding::ShiftJis, 0, true},          // a surrogate
      {"\xF4\x90\x80\x80", true, FileEncoding::ShiftJis, 0, true},      // beyond U+10FFFF
      {"\x82\xA0\x82\xA2", true, FileEncoding::ShiftJis, 0},            // あい in Shift-JIS
      {"\xE3\x81\x82\x82\xA0", true, FileEncoding::ShiftJis, 0, true},  // UTF-8 あ, then Shift-JIS あ
      {"\xA4\xA2\xA4\xA4\xA1\xA3", true, FileEncoding::EucJp, 0},       // あい。 in EUC-JP, or ､｢､､｡｣
      {"\xC3\xB7\xBD\xC4", true, FileEncoding::ShiftJis, 0},            // ﾃｷｽﾄ, or two kanji of EUC-JP
      {"\xC6\xFC\xCB\xDC", true, FileEncoding::EucJp, 0},               // 日本: 0xFC 0xCB is no Shift-JIS code
      {"\xA4\xA2\xA4", false, FileEncoding::EucJp, 0},                  // あ, then a character cut by the head
      {"\xA4\xA2\xA4", true, FileEncoding::ShiftJis, 0},                // ...or by the end: ､｢､
      {"\x1B$B$\"$$\x1B(B\r\n", true, FileEncoding::Iso2022Jp, 0},      // あい
      {"\x1B(Jx\\", true, FileEncoding::Iso2022Jp, 0},                  // JIS Roman
      {"\x1B$B$\"\x1B(B\x82", true, FileEncoding::ShiftJis, 0, true},   // an 8-bit byte
      {"\x1B$B\x7F\x21\x1B(B", true, FileEncoding::ShiftJis, 0},        // no such JIS character
      {"\x1B[0m", true, FileEncoding::ShiftJis, 0},                     // a terminal's escape: plain ASCII
      {"\x82\xA0\xFF", true, FileEncoding::ShiftJis, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const DetectedEncoding d = DetectEncoding(ToBytes(c.bytes), c.whole);
    EXPECT_EQ(d.encoding, c.encoding);
    EXPECT_EQ(d.markSize, c.mark);
    EXPECT_EQ(d.fitsNone, c.fitsNone);
  }
}

TEST(TextEncoding, CellsToUtf8) {
  const struct {
    std::string cells;
    std::string utf8;
    std::size_t unreadable;
  } cases[] = {
      {std::string("\x82\xA0\r\nab\xB1\0", 8), "あ\nabｱ", 0},
      {std::string("\r\0\n\0", 4), "\r\n", 0},  // a stray CR and a stray LF stay what they are
      {std::string("\x82\0", 2), "\xEF\xBF\xBD", 1},
      {std::string("\x82\r", 2), "\xEF\xBF\xBD\r", 1},
      {std::string("\x85\x40", 2), "\xEF\xBF\xBD", 1},  // an undefined code
      {"", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.cells));
    const Utf8Text t = CellsToUtf8(ToBytes(c.cells));
    EXPECT_EQ(t.bytes, c.utf8);
    EXPECT_EQ(t.unreadable, c.unreadable);
  }
}

}  // namespace
}  // namespace rxm::test
