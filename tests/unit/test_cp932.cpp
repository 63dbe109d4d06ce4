#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Cp932.h"

namespace rxm {
namespace {

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);  // code page 932 decodes only to the BMP
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Both directions agree.
struct RoundTrip {
  const char* utf8;
  const char* cp932;
};

TEST(Cp932, ConvertsBothWays) {
  const RoundTrip cases[] = {
      {"Hello, ~\\", "Hello, ~\\"},  // ASCII, 0x5C stays a backslash
      {"ｱｲﾟ", "\xB1\xB2\xDF"},       // half-width katakana
      {"漢字かなカナ", "\x8A\xBF\x8E\x9A\x82\xA9\x82\xC8\x83\x4A\x83\x69"},
      {"①Ⅰ㈱", "\x87\x40\x87\x54\x87\x8A"},  // NEC row 13
      {"髙﨑", "\xFB\xFC\xFA\xB1"},          // IBM extensions
      {"～－―∥￠￡￢", "\x81\x60\x81\x7C\x81\x5C\x81\x61\x81\x91\x81\x92\x81\xCA"},
      {"行\r\n次\r\n", "\x8D\x73\r\n\x8E\x9F\r\n"},  // CR LF kept as they are
      {"\xEE\x80\x80", "\xF0\x40"},                  // user-defined area: private use U+E000
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.utf8);
    const Cp932Result r = Utf8ToCp932(c.utf8);
    EXPECT_EQ(r.bytes, c.cp932);
    EXPECT_TRUE(r.replaced.empty());
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
  }
}

TEST(Cp932, FoldsLookAlikesAndDuplicateCodes) {
  const RoundTrip cases[] = {
      {"〜", "\x81\x60"},  // what Mozc types for "~"
      {"−", "\x81\x7C"},
      {"—", "\x81\x5C"},
      {"‖", "\x81\x61"},
      {"¢£¬", "\x81\x91\x81\x92\x81\xCA"},
      // Characters with two codes take the one Windows writes: row 2 over NEC row 13, NEC row 13 over
      // the IBM rows for the Roman numerals, the IBM rows over the NEC-selected ones for kanji.
      {"≒∵", "\x81\xE0\x81\xE6"},
      {"Ⅰ", "\x87\x54"},
      {"纊", "\xFA\x5C"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.utf8);
    const Cp932Result r = Utf8ToCp932(c.utf8);
    EXPECT_EQ(r.bytes, c.cp932);
    EXPECT_TRUE(r.replaced.empty());
  }
}

TEST(Cp932, MarksAndListsCharactersWithoutForm) {
  struct Case {
    const char* utf8;
    const char* cp932;
    std::vector<char32_t> replaced;
  };
  const Case cases[] = {
      {"a😀b😀☃",
       "a\x81\xAC"
       "b\x81\xAC\x81\xAC",
       {U'😀', U'☃'}},  // each listed once, in order
      {"€", "\x81\xAC", {U'€'}},
      {"\xEF\xBF\xBD", "\x81\xAC", {kReplacementChar}},  // U+FFFD itself has no form
      // Ill-formed UTF-8: a cut sequence, a stray continuation, a byte that never occurs, an overlong
      // form, an encoded surrogate; each maximal bad part is one 〓 and nothing else is lost.
      {"\xE3\x81"
       "a\x80"
       "b\xFF",
       "\x81\xAC"
       "a\x81\xAC"
       "b\x81\xAC",
       {kReplacementChar}},
      {"\xC0\xAF", "\x81\xAC\x81\xAC", {kReplacementChar}},
      {"\xED\xA0\x80", "\x81\xAC\x81\xAC\x81\xAC", {kReplacementChar}},
      {"x\xF0\x9F\x98", "x\x81\xAC", {kReplacementChar}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const Cp932Result r = Utf8ToCp932(c.utf8);
    EXPECT_EQ(r.bytes, c.cp932);
    EXPECT_EQ(r.replaced, c.replaced);
  }
}

TEST(Cp932, UndecodableBytesBecomeReplacementCharacters) {
  const RoundTrip cases[] = {
      {"a\xEF\xBF\xBD", "a\x82"},        // lone lead byte at the end
      {"\xEF\xBF\xBD\r\n", "\x82\r\n"},  // a lead byte before CR does not swallow it
      {"\xEF\xBF\xBD"
       "A",
       "\x85\x40"
       "A"},  // an unassigned pair is one character
      {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\x80\xA0\xFD"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.cp932);
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
  }
  EXPECT_EQ(Cp932ToUtf8(std::string_view("\0\x82", 2)), std::string("\0\xEF\xBF\xBD", 4));  // NUL is a character
}

TEST(Cp932, SingleCharacterLookups) {
  EXPECT_EQ(Cp932ByteToUnicode(0x41), U'A');
  EXPECT_EQ(Cp932ByteToUnicode(0x5C), U'\\');
  EXPECT_EQ(Cp932ByteToUnicode(0xB1), U'ｱ');
  EXPECT_EQ(Cp932ByteToUnicode(0x0D), U'\r');
  for (int b : {0x80, 0x81, 0x9F, 0xA0, 0xE0, 0xFC, 0xFD, 0xFF})
    EXPECT_EQ(Cp932ByteToUnicode(b), kReplacementChar) << b;
  EXPECT_EQ(Cp932CharToUnicode(0x81, 0x41), U'、');
  EXPECT_EQ(Cp932CharToUnicode(0x81, 0x61), U'∥');
  EXPECT_EQ(Cp932CharToUnicode(0x81, 0x7C), U'－');
  EXPECT_EQ(Cp932CharToUnicode(0xFB, 0xFC), U'髙');
  EXPECT_EQ(Cp932CharToUnicode(0x85, 0x40), kReplacementChar);
  EXPECT_EQ(Cp932CharToUnicode(0x41, 0x41), kReplacementChar);  // not a lead byte
  EXPECT_EQ(Cp932CharToUnicode(0x82, 0x0D), kReplacementChar);  // not a trail byte
}

// The text-file reader and writer copy ASCII straight through, so it must be itself in both directions.
TEST(Cp932, AsciiIsItselfBothWays) {
  for (int b = 0; b < 0x80; ++b) {
    EXPECT_EQ(Cp932ByteToUnicode(static_cast<std::uint8_t>(b)), static_cast<char32_t>(b)) << b;
    std::string out;
    ASSERT_TRUE(AppendCp932(out, static_cast<char32_t>(b))) << b;
    EXPECT_EQ(out, std::string(1, static_cast<char>(b))) << b;
  }
}

// Every double-byte code that decodes comes back as the same character, and as the same code except
// where the code page has the character twice.
TEST(Cp932, EveryDoubleByteCodeRoundTrips) {
  int decoded = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      const char32_t c = Cp932CharToUnicode(lead, trail);
      if (c == kReplacementChar) continue;
      ++decoded;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string utf8 = Utf8Of(c);
      ASSERT_EQ(Cp932ToUtf8(bytes), utf8) << std::hex << lead << trail;
      const Cp932Result r = Utf8ToCp932(utf8);
      ASSERT_TRUE(r.replaced.empty()) << std::hex << lead << trail;
      ASSERT_EQ(Cp932ToUtf8(r.bytes), utf8) << std::hex << lead << trail;
      if (r.bytes != bytes) {
        const int code = lead << 8 | trail;
        const bool duplicate = (code >= 0x8790 && code <= 0x879C) ||  // NEC row 13 copies of row 2
                               (lead == 0xED || lead == 0xEE) ||      // NEC-selected IBM extensions
                               (code >= 0xFA4A && code <= 0xFA5B);    // IBM copies of NEC row 13 and row 2
        EXPECT_TRUE(duplicate) << std::hex << code << " came back as another code";
      }
    }
  }
  // JIS X 0208 (6,879), NEC row 13 (83), the NEC-selected (374) and IBM (388) extensions, and the
  // 1,880-code user-defined area.
  EXPECT_EQ(decoded, 6879 + 83 + 374 + 388 + 1880);
}

}  // namespace
}  // namespace rxm
