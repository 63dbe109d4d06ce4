// A subset's 'head' box: written in place, the checksums mended so that the font still adds up; a font
// without a whole 'head' table is left as it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "print/FontBounds.h"

using namespace rxm;

namespace {

std::string Be(std::uint32_t v, int n) {
  std::string out;
  for (int k = n - 1; k >= 0; --k) out += static_cast<char>(v >> (8 * k));
  return out;
}

std::uint32_t At(const std::string& s, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = v << 8 | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(k)]);
  return v;
}

std::uint32_t Sum(const std::string& s) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < s.size(); at += 4) {
    std::string word = s.substr(at, 4);
    word.resize(4, '\0');
    sum += At(word, 0, 4);
  }
  return sum;
}

// An sfnt of a 'cmap' of five bytes (padded) and a 'head' whose bytes count up, its box at 36.
constexpr std::size_t kHead = 12 + 2 * 16 + 8;
std::string Font() {
  std::string head;
  for (int i = 0; i < 54; ++i) head += static_cast<char>(i + 1);
  return Be(0x00010000, 4) + Be(2, 2) + Be(32, 2) + Be(1, 2) + Be(0, 2) + "cmap" + Be(0, 4) + Be(44, 4) + Be(5, 4) +
         "head" + Be(0, 4) + Be(kHead, 4) + Be(54, 4) + std::string("\x01\x02\x03\x04\x05\0\0\0", 8) + head +
         std::string(2, '\0');
}

}  // namespace

TEST(FontBounds, TheBoxIsWrittenAndTheFontAddsUp) {
  std::string font = Font();
  ASSERT_TRUE(SetHeadBounds(font, {-20, -120, 1010, 880}));
  ASSERT_EQ(font.size(), Font().size());
  EXPECT_EQ(font.substr(kHead + 36, 8), Be(0xFFEC, 2) + Be(0xFF88, 2) + Be(1010, 2) + Be(880, 2));
  // Only the box and the checksums change.
  std::string expected = Font();
  expected.replace(kHead + 36, 8, font.substr(kHead + 36, 8));
  expected.replace(kHead + 8, 4, font.substr(kHead + 8, 4));
  expected.replace(12 + 16 + 4, 4, font.substr(12 + 16 + 4, 4));
  EXPECT_EQ(font, expected);
  // The table's checksum counts its adjustment as 0; the whole font sums to the magic number.
  std::string head = font.substr(kHead, 54);
  head.replace(8, 4, std::string(4, '\0'));
  EXPECT_EQ(At(font, 12 + 16 + 4, 4), Sum(head));
  EXPECT_EQ(Sum(font), 0xB1B0AFBAu);
}

TEST(FontBounds, AFontWithoutAWholeHeadIsLeftAsItIs) {
  const struct {
    const char* name;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"no head", [](std::string& f) { f.replace(12 + 16, 4, "hmtx"); }},
      {"head too short", [](std::string& f) { f.replace(12 + 16 + 12, 4, Be(40, 4)); }},
      {"head past the end", [](std::string& f) { f.replace(12 + 16 + 8, 4, Be(90, 4)); }},
      {"head's offset past the end", [](std::string& f) { f.replace(12 + 16 + 8, 4, Be(0xFFFFFFF0, 4)); }},
      {"more tables than the directory holds", [](std::string& f) { f.replace(4, 2, Be(900, 2)); }},
      {"cut in the header", [](std::string& f) { f.resize(10); }},
  };
  for (const auto& c : cases) {
    std::string font = Font();
    c.damage(font);
    const std::string before = font;
    EXPECT_FALSE(SetHeadBounds(font, {0, 0, 1, 1})) << c.name;
    EXPECT_EQ(font, before) << c.name;
  }
}
