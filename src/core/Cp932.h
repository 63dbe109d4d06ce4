// Conversion between Unicode (UTF-8) and code page 932 (Windows Shift-JIS) through the C library's iconv.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cp932Variants.h"

namespace rxm {

inline constexpr char32_t kReplacementChar = U'\uFFFD';  // what an undecodable code page 932 byte becomes
inline constexpr char32_t kGetaMark = U'〓';             // what a character without a code page 932 form becomes
inline constexpr char kGetaMarkCp932[] = "\x81\xAC";     // 〓 in code page 932

struct Cp932Result {
  std::string bytes;               // the code page 932 text
  std::vector<char32_t> replaced;  // characters that became 〓, each once, in order of first appearance;
                                   // U+FFFD stands for ill-formed UTF-8
  VariantCounts variants;          // how often each character of a shared code came
};

// Decodes code page 932 text; never fails: an undecodable byte or pair, and a lone trailing lead byte,
// each become one U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);
// The same for the text of a document: each shared code as the character the document holds it for.
std::string Cp932ToUtf8(std::string_view cp932, const CharVariants& held);

// The character a decoded code stands for in a document: its look-alike where the document holds that.
inline char32_t HeldChar(std::uint16_t code, char32_t decoded, const CharVariants& held) {
  if (!held.AnyOther()) return decoded;
  const int index = SharedCodeIndex(code);
  return index < 0 ? decoded : held.CharOf(index);
}

// Appends one character as UTF-8.
void AppendUtf8(std::string& s, char32_t c);

// Encodes UTF-8 text after folding the look-alikes that input methods produce (〜 − — ‖ ¢ £ ¬) to the
// characters code page 932 has; a character without a form, and each invalid UTF-8 sequence, becomes 〓.
Cp932Result Utf8ToCp932(std::string_view utf8);

// Reads one UTF-8 character at s[i] and moves i behind it; an ill-formed sequence gives U+FFFD and is
// skipped by its maximal well-formed prefix (at least one byte), as Unicode recommends.
char32_t NextUtf8(std::string_view s, std::size_t& i);

// Appends the code page 932 form of c after the look-alike folds of Utf8ToCp932; false, with nothing
// appended, when it has none.
bool AppendCp932(std::string& out, char32_t c);
// The same, counting the characters of shared codes in counts.
bool AppendCp932(std::string& out, char32_t c, VariantCounts& counts);

// The character a single byte stands for, U+FFFD when it stands for none (0x80, 0xA0, lead bytes, 0xFD-0xFF).
char32_t Cp932ByteToUnicode(std::uint8_t byte);

// The character a double-byte code stands for, U+FFFD when it is not a defined code; a table lookup.
char32_t Cp932CharToUnicode(std::uint8_t lead, std::uint8_t trail);

// Builds the conversion tables at once; otherwise the first conversion builds them (some milliseconds of
// iconv). Safe from any thread: a start-up can have them made beside its other work.
void PrepareCp932Tables();

}  // namespace rxm
