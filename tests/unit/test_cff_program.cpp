// The CIDs of a CFF program's glyphs: read from Noto CJK's own tables and from small programs of each charset
// format; a damaged program gives nothing, never a crash or a wrong CID. Its FontBBox rewritten in place.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "print/CffProgram.h"

using namespace rxm;

namespace {

std::string Byte(unsigned v) { return std::string(1, static_cast<char>(v)); }
std::string Card16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }

// A DICT integer in its five-byte form, so that a DICT's size does not depend on the offsets it holds.
std::string Int(long v) {
  const auto u = static_cast<unsigned long>(v);
  return {'\x1d', static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
          static_cast<char>(u)};
}

std::string Index(const std::vector<std::string>& items) {
  std::string out = Card16(static_cast<unsigned>(items.size())) + "\x01";
  unsigned offset = 1;
  out += static_cast<char>(offset);
  for (const std::string& item : items) out += static_cast<char>(offset += static_cast<unsigned>(item.size()));
  for (const std::string& item : items) out += item;
  return out;
}

// Where the parts of the programs Program makes lie.
constexpr std::size_t kTopDict = 15;        // the Top DICT's first byte
constexpr std::size_t kCharsetOffset = 32;  // in a CID-keyed program: the charset operand
constexpr std::size_t kCharset = 48;        // in a CID-keyed program: the charset

// A CFF program of glyphs glyphs (each an endchar), CID-keyed (with ROS Adobe-Identity-0) or name-keyed,
// with charset as its charset's bytes and first at the head of its Top DICT.
std::string Program(bool cidKeyed, const std::string& charset, unsigned glyphs, const std::string& first = "") {
  const std::string head = std::string("\x01\x00\x04\x01", 4) + Index({"A"});
  const std::size_t dictSize = first.size() + (cidKeyed ? 17 : 0) + 12;
  const std::size_t charsetAt = head.size() + 5 + dictSize + 4;  // after the Top DICT, String and Subr INDEXes
  std::string dict = first + (cidKeyed ? Int(391) + Int(392) + Int(0) + "\x0c\x1e" : "");
  dict += Int(static_cast<long>(charsetAt)) + "\x0f" + Int(static_cast<long>(charsetAt + charset.size())) + "\x11";
  return head + Index({dict}) + std::string(4, '\0') + charset + Index(std::vector<std::string>(glyphs, "\x0e"));
}

std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return in ? bytes : std::string();
}

// The 'CFF ' table of face n of the font collection file, empty when there is none.
std::string CffOfCollection(const std::string& file, unsigned n) {
  const auto card = [&file](std::size_t at, int size) {
    std::size_t v = 0;
    for (int k = 0; k < size; ++k) v = v << 8 | static_cast<unsigned char>(file.at(at + static_cast<std::size_t>(k)));
    return v;
  };
  if (file.size() < 12 || file.compare(0, 4, "ttcf") != 0 || n >= card(8, 4)) return {};
  const std::size_t face = card(12 + 4 * n, 4);
  for (std::size_t t = 0; t < card(face + 4, 2); ++t) {
    const std::size_t record = face + 12 + 16 * t;
    if (file.compare(record, 4, "CFF ") == 0) return file.substr(card(record + 8, 4), card(record + 12, 4));
  }
  return {};
}

}  // namespace

// Noto CJK's faces are CID-keyed with a charset giving every glyph its own id as CID.
TEST(CffProgram, NotoCjkFacesAreCidKeyedAndTheirCidsAreTheirIds) {
  const struct {
    const char* path;
    unsigned faces;
  } collections[] = {{"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 5},
                     {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 10}};
  std::vector<std::uint16_t> ids(65535);
  std::iota(ids.begin(), ids.end(), std::uint16_t{0});
  for (const auto& c : collections) {
    const std::string file = FileBytes(c.path);
    for (unsigned face = 0; face < c.faces; ++face) {
      const std::string table = CffOfCollection(file, face);
      ASSERT_FALSE(table.empty()) << c.path << " face " << face << " (package fonts-noto-cjk)";
      const std::optional<CffCharset> charset = ReadCffCharset(table);
      ASSERT_TRUE(charset) << c.path << " face " << face;
      EXPECT_TRUE(charset->cidKeyed);
      EXPECT_TRUE(charset->cids == ids) << c.path << " face " << face;
      // Cut inside its CharStrings, the table gives nothing.
      EXPECT_FALSE(ReadCffCharset(std::string_view(table).substr(0, table.size() / 2)));
      EXPECT_FALSE(ReadCffCharset(std::string_view(table).substr(0, 40000)));
    }
  }
}

TEST(CffProgram, EachFormatGivesItsCids) {
  const struct {
    const char* name;
    bool cidKeyed;
    std::string charset;
    unsigned glyphs;
    std::vector<std::uint16_t> cids;
  } cases[] = {
      {"format 0", true, Byte(0) + Card16(16) + Card16(5) + Card16(4096), 4, {0, 16, 5, 4096}},
      {"format 1", true, Byte(1) + Card16(100) + "\x01" + Card16(7) + "\x01", 5, {0, 100, 101, 7, 8}},
      {"format 2", true, Byte(2) + Card16(768) + Card16(2), 4, {0, 768, 769, 770}},
      {"a range past the last glyph", true, Byte(2) + Card16(10) + Card16(5), 3, {0, 10, 11}},
      {"the highest CID", true, Byte(2) + Card16(0xFFFE) + Card16(1), 3, {0, 0xFFFE, 0xFFFF}},
      {"glyph 0 alone", true, Byte(0), 1, {0}},
      {"name-keyed: the glyph ids", false, Byte(0) + Card16(300) + Card16(200), 3, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    const std::optional<CffCharset> charset = ReadCffCharset(Program(c.cidKeyed, c.charset, c.glyphs));
    ASSERT_TRUE(charset) << c.name;
    EXPECT_EQ(charset->cidKeyed, c.cidKeyed) << c.name;
    EXPECT_EQ(charset->cids, c.cids) << c.name;
  }
}

TEST(CffProgram, ADamagedProgramGivesNothing) {
  const std::string sound = Program(true, Byte(0) + Card16(16) + Card16(5), 3);
  ASSERT_TRUE(ReadCffCharset(sound));
  const struct {
    const char* name;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"CFF2", [](std::string& p) { p[0] = 2; }},
      {"a header size past the end", [](std::string& p) { p[2] = '\x7f'; }},
      {"the Top DICT INDEX's offsets 5 bytes wide", [](std::string& p) { p[12] = 5; }},
      {"the Top DICT INDEX's first offset not 1", [](std::string& p) { p[13] = 2; }},
      {"the Top DICT running past the table", [](std::string& p) { p[14] = '\x7f'; }},
      {"no Top DICT", [](std::string& p) { p.replace(10, 2, Card16(0)); }},
      {"a reserved byte in the Top DICT", [](std::string& p) { p[kTopDict] = '\xff'; }},
      {"a two-byte number cut by the DICT's end", [](std::string& p) { p[kTopDict + 28] = '\x1c'; }},
      {"an escape cut by the DICT's end", [](std::string& p) { p[kTopDict + 28] = '\x0c'; }},
      {"operands left at the DICT's end", [](std::string& p) { p[kTopDict + 28] = '\x8b'; }},
      {"no CharStrings", [](std::string& p) { p[kTopDict + 28] = '\x10'; }},
      {"the CharStrings past the end", [](std::string& p) { p[kTopDict + 24] = '\x7f'; }},
      {"a predefined charset", [](std::string& p) { p.replace(kCharsetOffset + 1, 4, std::string(4, '\0')); }},
      {"a charset past the end", [](std::string& p) { p[kCharsetOffset + 1] = '\x7f'; }},
      {"charset format 3", [](std::string& p) { p[kCharset] = 3; }},
      {"cut in the charset", [](std::string& p) { p.erase(kCharset + 2); }},
  };
  for (const auto& c : cases) {
    std::string damaged = sound;
    c.damage(damaged);
    EXPECT_FALSE(ReadCffCharset(damaged)) << c.name;
  }
  EXPECT_FALSE(ReadCffCharset(Program(true, Byte(2) + Card16(0xFFFF) + Card16(1), 3))) << "a CID past 65535";
  for (std::size_t n = 0; n < sound.size(); ++n) EXPECT_FALSE(ReadCffCharset(sound.substr(0, n))) << "cut at " << n;
}

// Whatever a byte is changed to, reading stays inside the table and gives a CID for every glyph or nothing.
TEST(CffProgram, AnyChangedByteIsReadSafely) {
  for (const bool cidKeyed : {true, false}) {
    const std::string sound = Program(cidKeyed, Byte(1) + Card16(100) + "\x02", 4);
    for (std::size_t at = 0; at < sound.size(); ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string changed = sound;
        changed[at] = static_cast<char>(value);
        const std::optional<CffCharset> charset = ReadCffCharset(changed);
        if (charset) {
          EXPECT_FALSE(charset->cids.empty()) << at << " " << value;
        }
      }
    }
  }
}

// A reader finds each glyph by its code only when the code is the glyph's CID and no other glyph's.
TEST(CffProgram, GlyphsAreSelectedByTheirOwnCidsAlone) {
  const CffCharset charset{true, {0, 16, 5, 16, 7}};
  const struct {
    const char* name;
    std::map<std::uint16_t, std::uint16_t> drawn;  // code to glyph
    bool selects;
  } cases[] = {
      {"nothing drawn", {}, true},
      {"each by its CID", {{5, 2}, {7, 4}}, true},
      {"by its glyph id", {{2, 2}}, false},
      {"a CID two glyphs have", {{16, 1}}, false},
      {"a glyph past the program", {{9, 9}}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SelectsGlyphs(charset, c.drawn), c.selects) << c.name;
}

namespace {

// The integers of a DICT up to its first operator, read as the CFF specification has them.
std::vector<long> Integers(std::string_view dict) {
  std::vector<long> out;
  for (std::size_t at = 0; at < dict.size();) {
    const int b0 = static_cast<std::uint8_t>(dict[at]);
    const auto byte = [&](std::size_t k) { return static_cast<long>(static_cast<std::uint8_t>(dict[at + k])); };
    if (b0 <= 21) break;
    if (b0 == 28) {
      out.push_back(static_cast<std::int16_t>(byte(1) << 8 | byte(2)));
      at += 3;
    } else if (b0 == 29) {
      out.push_back(static_cast<std::int32_t>(byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4)));
      at += 5;
    } else if (b0 <= 246) {
      out.push_back(b0 - 139);
      at += 1;
    } else {
      out.push_back(b0 <= 250 ? (b0 - 247) * 256 + byte(1) + 108 : -(b0 - 251) * 256 - byte(1) - 108);
      at += 2;
    }
  }
  return out;
}

}  // namespace

// A subset's box goes into the bytes of the whole face's FontBBox: nothing else in the program moves.
TEST(CffProgram, TheFontBBoxIsRewrittenInPlace) {
  const std::string charset = Byte(0) + Card16(16) + Card16(5);
  const struct {
    const char* name;
    std::string old;  // the FontBBox operands
    FontBox box;
    bool fits;
  } cases[] = {
      {"Noto CJK's", "\xfe\x9e\xfe\xc4\x1c\x0b\x70\x1c\x07\x10", {-20, -120, 1010, 880}, true},
      {"into five-byte numbers", Int(-1002) + Int(-1048) + Int(2928) + Int(1808), {0, -1, 1, 2}, true},
      {"a larger box", Int(0) + Int(0) + Int(0) + "\x8b", {-30000, -2000, 30000, 20}, true},
      {"a box too large for the bytes", std::string("\x8b\x8b\x8b\x8b", 4), {-20, -120, 1010, 880}, false},
      {"into one-byte numbers", std::string("\x1c\x00\x00\x8b\x8b\x8b", 6), {1, 2, 3, 4}, true},
  };
  for (const auto& c : cases) {
    const std::string sound = Program(true, charset, 3, c.old + "\x05");
    std::string table = sound;
    EXPECT_EQ(SetCffFontBBox(table, c.box), c.fits) << c.name;
    ASSERT_EQ(table.size(), sound.size()) << c.name;
    const std::vector<long> box = Integers(std::string_view(table).substr(kTopDict));
    if (c.fits) {
      EXPECT_EQ(box, std::vector<long>({c.box.xMin, c.box.yMin, c.box.xMax, c.box.yMax})) << c.name;
      EXPECT_EQ(table[kTopDict + c.old.size()], '\x05') << c.name;
    } else {
      EXPECT_EQ(table, sound) << c.name;
    }
    EXPECT_EQ(table.substr(kTopDict + c.old.size()), sound.substr(kTopDict + c.old.size())) << c.name;
    const std::optional<CffCharset> read = ReadCffCharset(table);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->cids, std::vector<std::uint16_t>({0, 16, 5})) << c.name;
  }
  // No FontBBox, or a damaged program: nothing changes.
  for (std::string table : {Program(true, charset, 3), Program(true, charset, 3).substr(0, 20)}) {
    const std::string before = table;
    EXPECT_FALSE(SetCffFontBBox(table, {0, 0, 1, 1}));
    EXPECT_EQ(table, before);
  }
}
