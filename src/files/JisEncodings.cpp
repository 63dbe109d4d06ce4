/*
 * Recognises and decodes EUC-JP and ISO-2022-JP through one pair of lookup tables, which iconv
 * fills on first use. The two checks walk the bytes strictly and stop at the first one that does
 * not fit, while the two decoders walk them the same way but put a replacement character there and
 * go on. The decoders hand each character to a Cp932Builder, which makes the code page 932 text.
 * ISO-2022-JP also carries a current character set from byte to byte, changed by escapes and
 * shifts.
 */
#include "files/JisEncodings.h"

#include <iconv.h>

#include <array>
#include <memory>

namespace rxm {
namespace {

constexpr int kRow = 94;  // characters in a row of a JIS plane
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kShiftOut = 0x0E;  // half-width katakana until shift in, as mailers of the 7-bit kind wrote
constexpr std::uint8_t kShiftIn = 0x0F;

// The Unicode form of each JIS X 0208 and JIS X 0212 character, 0 where none is defined.
struct JisTables {
  std::array<char16_t, kRow * kRow> x0208{};
  std::array<char16_t, kRow * kRow> x0212{};
};

// One BMP character from iconv for in, 0 for none.
char16_t Convert(iconv_t cd, const char* in, std::size_t len) {
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
  // Puts the descriptor back in its initial state, so a sequence that failed earlier cannot affect
  // this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[8];
  char* src = const_cast<char*>(in);
  char* dst = out;
  std::size_t left = len, room = sizeof out;
  // Of the 8 bytes of out exactly 4 must remain, meaning one UTF-32 character; a sequence that
  // yields two is treated as undefined.
  if (iconv(cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) || left != 0 || room != 4) return 0;
  const auto* u = reinterpret_cast<const unsigned char*>(out);
  // A character above U+FFFF would not fit char16_t, so it counts as undefined.
  if (u[2] != 0 || u[3] != 0) return 0;
  return static_cast<char16_t>(u[0] | u[1] << 8);
}

// Built once with iconv: glibc's EUC-JP is the JIS mapping Unix programs wrote (〜 U+301C), and EUC-JP-MS
// adds the NEC and IBM rows of code page 932 that it lacks.
std::unique_ptr<const JisTables> BuildTables() {
  auto t = std::make_unique<JisTables>();
  const iconv_t jis = iconv_open("UTF-32LE", "EUC-JP");
  const iconv_t ms = iconv_open("UTF-32LE", "EUC-JP-MS");
  for (int r = 0; r < kRow; ++r) {
    for (int c = 0; c < kRow; ++c) {
      const char two[2] = {static_cast<char>(0xA1 + r), static_cast<char>(0xA1 + c)};
      char16_t u = Convert(jis, two, 2);
      // Asked only where EUC-JP has nothing, so its mapping wins wherever both define the pair.
      if (u == 0) u = Convert(ms, two, 2);
      t->x0208[static_cast<std::size_t>(r * kRow + c)] = u;
      // 0x8F before a pair selects JIS X 0212 in EUC-JP.
      const char three[3] = {static_cast<char>(0x8F), two[0], two[1]};
      t->x0212[static_cast<std::size_t>(r * kRow + c)] = Convert(jis, three, 3);
    }
  }
  // Either open may have failed; Convert then gave 0 throughout, and there is nothing to close.
  for (const iconv_t cd : {jis, ms})
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return t;
}

const JisTables& Tables() {
  // A function-local static is initialised once, on the first call, even when several threads
  // arrive together.
  static const std::unique_ptr<const JisTables> tables = BuildTables();
  return *tables;
}

bool IsEucByte(std::uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

// The character of a JIS pair whose bytes are 0x21-0x7E (or 0xA1-0xFE), 0 when undefined.
char16_t JisChar(const std::array<char16_t, kRow * kRow>& plane, std::uint8_t a, std::uint8_t b) {
  // Masking the high bit lets both encodings share a table: あ is 24 22 or A4 A2, and both give 3 *
  // 94 + 1 = 283. Callers must check the byte ranges first, because the index is not checked here.
  return plane[static_cast<std::size_t>(((a & 0x7F) - 0x21) * kRow + ((b & 0x7F) - 0x21))];
}

// Rows 1, 4 and 5: punctuation, hiragana and katakana.
bool IsKanaRow(std::uint8_t lead) { return lead == 0xA1 || lead == 0xA4 || lead == 0xA5; }

// The character sets ISO-2022-JP switches between.
enum class JisSet { Ascii, Roman, Kana, X0208, X0212 };

// The set an escape at bytes[i] designates and its length; length 0 for an escape not known.
std::size_t ReadEscape(std::span<const std::uint8_t> bytes, std::size_t i, JisSet& set) {
  // Past the end this gives -1, which matches no character, so a cut escape is reported as
  // unknown.
  const auto at = [&](std::size_t k) -> int { return i + k < bytes.size() ? bytes[i + k] : -1; };
  const auto designates = [&](JisSet s, std::size_t len) {
    set = s;
    return len;
  };
  if (at(1) == '(' && at(2) == 'B') return designates(JisSet::Ascii, 3);
  if (at(1) == '(' && at(2) == 'J') return designates(JisSet::Roman, 3);
  if (at(1) == '(' && at(2) == 'I') return designates(JisSet::Kana, 3);
  if (at(1) == '$' && (at(2) == '@' || at(2) == 'B')) return designates(JisSet::X0208, 3);
  if (at(1) == '$' && at(2) == '(' && at(3) == 'D') return designates(JisSet::X0212, 4);
  // set is left as it was; the escape that follows designates the new one.
  if (at(1) == '&' && at(2) == '@') return 3;  // the 1990 revision announced before ESC $ B
  return 0;
}

bool IsJisByte(std::uint8_t b) { return b >= 0x21 && b <= 0x7E; }

}  // namespace

EucShape CheckEucJp(std::span<const std::uint8_t> bytes, bool whole) {
  const JisTables& t = Tables();
  EucShape shape;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t b = bytes[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    const std::size_t width = b == 0x8F ? 3 : 2;
    if (i + width > n) {
      // Only the lead byte of the cut character is judged; in a whole file the cut makes the text
      // invalid.
      shape.valid = !whole && (b == 0x8E || b == 0x8F || IsEucByte(b));
      return shape;
    }
    if (b == 0x8E) {
      // From here on a plain return leaves valid false, with the counts gathered so far.
      if (bytes[i + 1] < 0xA1 || bytes[i + 1] > 0xDF) return shape;
    } else if (b == 0x8F) {
      if (!IsEucByte(bytes[i + 1]) || !IsEucByte(bytes[i + 2]) || JisChar(t.x0212, bytes[i + 1], bytes[i + 2]) == 0)
        return shape;
    } else if (!IsEucByte(b) || !IsEucByte(bytes[i + 1]) || JisChar(t.x0208, b, bytes[i + 1]) == 0) {
      return shape;
    } else {
      // Only JIS X 0208 pairs are counted, not half-width katakana or JIS X 0212 characters.
      ++shape.doubled;
      if (IsKanaRow(b)) ++shape.kanaRows;
    }
    i += width;
  }
  shape.valid = true;
  return shape;
}

bool IsIso2022Jp(std::span<const std::uint8_t> bytes, bool whole) {
  const JisTables& t = Tables();
  JisSet set = JisSet::Ascii;
  bool escaped = false;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t b = bytes[i];
    if (b >= 0x80) return false;
    if (b == kEsc) {
      const std::size_t len = ReadEscape(bytes, i, set);
      // The longest known escape has four bytes, so one that starts within the last three bytes of
      // a head may merely be cut.
      if (len == 0) return !whole && n - i < 4;
      escaped = true;
      i += len;
      continue;
    }
    if (b == kShiftOut || b == kShiftIn) {
      // Shift in goes back to ASCII whatever set was active before shift out. Shifts do not set
      // escaped, so a text with shifts alone is not accepted as ISO-2022-JP.
      set = b == kShiftOut ? JisSet::Kana : JisSet::Ascii;
      ++i;
      continue;
    }
    if ((set == JisSet::X0208 || set == JisSet::X0212) && IsJisByte(b)) {
      // The second byte of the pair may lie beyond the head that was read.
      if (i + 1 >= n) return !whole;
      if (!IsJisByte(bytes[i + 1]) || JisChar(set == JisSet::X0208 ? t.x0208 : t.x0212, b, bytes[i + 1]) == 0)
        return false;
      i += 2;
      continue;
    }
    if (set == JisSet::Kana && IsJisByte(b) && b > 0x5F) return false;
    // Control bytes and spaces come here even in a two-byte set, so a line end is passed over
    // singly and does not change the set.
    ++i;
  }
  return escaped;
}

DecodedText DecodeEucJp(std::span<const std::uint8_t> bytes) {
  const JisTables& t = Tables();
  Cp932Builder out(bytes.size());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t b = bytes[i];
    if (b < 0x80) {
      out.AddAscii(static_cast<char>(b));
      ++i;
    } else if (b == 0x8E && i + 1 < n && bytes[i + 1] >= 0xA1 && bytes[i + 1] <= 0xDF) {
      // 8E B1 gives 0xFF61 + 0x10 = U+FF71, ｱ.
      out.Add(0xFF61 + (bytes[i + 1] - 0xA1));  // half-width katakana
      i += 2;
    } else if (b == 0x8F && i + 2 < n && IsEucByte(bytes[i + 1]) && IsEucByte(bytes[i + 2])) {
      const char16_t c = JisChar(t.x0212, bytes[i + 1], bytes[i + 2]);
      // A well-formed pair without a character is skipped whole and leaves one 〓, not two.
      out.Add(c != 0 ? c : kReplacementChar);
      i += 3;
    } else if (IsEucByte(b) && i + 1 < n && IsEucByte(bytes[i + 1])) {
      const char16_t c = JisChar(t.x0208, b, bytes[i + 1]);
      out.Add(c != 0 ? c : kReplacementChar);
      i += 2;
    } else {
      out.Add(kReplacementChar);
      // Only one byte is given up, so reading resumes at the very next one and an ASCII byte after
      // a broken lead survives.
      ++i;
    }
  }
  return out.Take();
}

DecodedText DecodeIso2022Jp(std::span<const std::uint8_t> bytes) {
  const JisTables& t = Tables();
  Cp932Builder out(bytes.size());
  JisSet set = JisSet::Ascii;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t b = bytes[i];
    if (b == kEsc) {
      const std::size_t len = ReadEscape(bytes, i, set);
      if (len == 0) out.Add(kReplacementChar);
      // After an unknown escape only the ESC byte is dropped; the bytes behind it are read as text
      // in the current set.
      i += len == 0 ? 1 : len;
      continue;
    }
    if (b == kShiftOut || b == kShiftIn) {
      set = b == kShiftOut ? JisSet::Kana : JisSet::Ascii;
      ++i;
      continue;
    }
    if (b >= 0x80) {
      out.Add(kReplacementChar);
      ++i;
      continue;
    }
    const bool doubled = set == JisSet::X0208 || set == JisSet::X0212;
    if (doubled && IsJisByte(b)) {
      const char16_t c = i + 1 < n && IsJisByte(bytes[i + 1])
                             ? JisChar(set == JisSet::X0208 ? t.x0208 : t.x0212, b, bytes[i + 1])
                             : char16_t{0};
      out.Add(c != 0 ? c : kReplacementChar);
      // When the second byte is not a JIS byte, the step of one leaves it to be read on its own,
      // so a line end or escape after a lone lead is not swallowed.
      i += c != 0 ? 2 : 1;
      continue;
    }
    if (set == JisSet::Kana && IsJisByte(b) && b <= 0x5F) {
      // The 7-bit form of the same katakana: 0x31 gives U+FF71, and 0x5F gives the last one,
      // U+FF9F.
      out.Add(0xFF61 + (b - 0x21));
    } else if (set == JisSet::Roman && (b == '\\' || b == '~')) {
      out.Add(b == '\\' ? U'\u00A5' : U'\u203E');  // JIS X 0201 Roman has ¥ and ‾ where ASCII has \ and ~
    } else {
      out.AddAscii(static_cast<char>(b));  // control bytes, line ends and ASCII
    }
    ++i;
  }
  return out.Take();
}

}  // namespace rxm
