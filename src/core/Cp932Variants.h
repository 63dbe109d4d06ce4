// Which of two Unicode characters a text uses where code page 932 has one code for both.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rxm {

// A code two Unicode characters share: the one the code page decodes it to, and the look-alike that
// Linux programs and JIS-based files write and that folds into it.
struct SharedCode {
  std::uint16_t code;  // below 0x100: a single byte
  char32_t own;        // what code page 932 decodes the code to
  char32_t other;      // the look-alike held by the same code
};

inline constexpr std::array<SharedCode, 9> kSharedCodes = {{
    {0x5C, U'\\', U'\u00A5'},        // \ and ¥
    {0x7E, U'~', U'\u203E'},         // ~ and ‾
    {0x815C, U'\u2015', U'\u2014'},  // ― and —
    {0x8160, U'\uFF5E', U'\u301C'},  // ～ and 〜
    {0x8161, U'\u2225', U'\u2016'},  // ∥ and ‖
    {0x817C, U'\uFF0D', U'\u2212'},  // － and −
    {0x8191, U'\uFFE0', U'\u00A2'},  // ￠ and ¢
    {0x8192, U'\uFFE1', U'\u00A3'},  // ￡ and £
    {0x81CA, U'\uFFE2', U'\u00AC'},  // ￢ and ¬
}};

// The place of code in kSharedCodes, -1 for a code that stands for one character only.
inline int SharedCodeIndex(std::uint16_t code) {
  if (code != 0x5C && code != 0x7E && (code < 0x815C || code > 0x81CA)) return -1;
  for (std::size_t i = 0; i < kSharedCodes.size(); ++i)
    if (kSharedCodes[i].code == code) return static_cast<int>(i);
  return -1;
}

// How often one conversion met each character of each shared code.
struct VariantCounts {
  std::array<std::array<std::uint32_t, 2>, kSharedCodes.size()> seen{};  // [code][0 own, 1 other]
  void Note(int index, bool other) { ++seen[static_cast<std::size_t>(index)][other ? 1 : 0]; }
};

// A character that came in and is held as the other character of its code.
struct ChangedChar {
  char32_t came;  // what the text brought
  char32_t held;  // what comes back out
  bool operator==(const ChangedChar&) const = default;
};

// The document's memory, one choice per shared code for the whole text: the cells hold codes only, and
// every edit, undo step, recovery copy and document moves cells, so a memory per character would have to
// follow them all; a file is written by one program, with one of the two throughout, and the rare mixed
// file is named in the notice.
class CharVariants {
 public:
  // The character the shared code at index stands for in this text.
  char32_t CharOf(int index) const {
    const SharedCode& s = kSharedCodes[static_cast<std::size_t>(index)];
    return held_[static_cast<std::size_t>(index)] == kOther ? s.other : s.own;
  }
  // True when some code stands for its look-alike: only then does a conversion out have anything to undo.
  bool AnyOther() const { return others_ > 0; }
  // Takes what a conversion met: a code not chosen yet takes the character met more often (the code
  // page's own on a tie); each character met that the code does not hold is returned, once per document.
  std::vector<ChangedChar> Take(const VariantCounts& counts);

  // The choices, a byte a shared code (0 none, 1 the code page's own, 2 the look-alike), for a copy of the
  // document that must bring them back; and the memory of such bytes, what is not a choice taken as none.
  std::array<std::uint8_t, kSharedCodes.size()> Choices() const { return held_; }
  void SetChoices(const std::array<std::uint8_t, kSharedCodes.size()>& choices);

 private:
  static constexpr std::uint8_t kNone = 0, kOwn = 1, kOther = 2;
  std::array<std::uint8_t, kSharedCodes.size()> held_{};         // kNone, kOwn or kOther per code
  std::array<std::array<bool, 2>, kSharedCodes.size()> told_{};  // a change of this character was told
  int others_ = 0;                                               // codes that hold their look-alike
};

}  // namespace rxm
