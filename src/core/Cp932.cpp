#include "core/Cp932.h"

#include <iconv.h>

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_set>

#include "core/TextBuffer.h"

namespace rxm {
namespace {

constexpr char16_t kNoChar = 0;            // double-byte table: code not defined (no code decodes to U+0000)
constexpr std::uint16_t kNoCode = 0xFFFF;  // encode table: no form (0xFF is never a lead byte)

// An iconv conversion descriptor, closed when it goes.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts in whole; false when iconv stopped before the end or left bytes unused.
  bool Convert(const char* in, std::size_t inLen, char* out, std::size_t outCap, std::size_t& outLen) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state after an earlier error
    char* src = const_cast<char*>(in);
    char* dst = out;
    std::size_t left = inLen;
    std::size_t room = outCap;
    const bool done = iconv(cd_, &src, &left, &dst, &room) != static_cast<std::size_t>(-1) && left == 0;
    outLen = outCap - room;
    return done;
  }

 private:
  iconv_t cd_;
};

bool IsTrailByte(std::uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// One UTF-32LE character from a converter's output, or none when it gave anything but exactly one.
bool OneChar(const char* out, std::size_t len, char32_t& c) {
  if (len != 4) return false;
  const auto* u = reinterpret_cast<const unsigned char*>(out);
  c = static_cast<char32_t>(u[0] | u[1] << 8 | u[2] << 16 | static_cast<std::uint32_t>(u[3]) << 24);
  return true;
}

struct DecodeTable {
  std::array<char32_t, 256> single;     // byte -> character, U+FFFD for none
  std::array<char16_t, 65536> doubled;  // (lead << 8 | trail) -> character, kNoChar for none; 932 is all BMP
};

// Built once with iconv; per-character iconv is far too slow for painting.
std::unique_ptr<const DecodeTable> BuildDecodeTable() {
  auto t = std::make_unique<DecodeTable>();
  t->single.fill(kReplacementChar);
  t->doubled.fill(kNoChar);
  Iconv cv("UTF-32LE", "CP932");
  if (!cv.ok()) return t;
  char out[16];
  std::size_t len = 0;
  char32_t c = 0;
  for (int b = 0; b < 256; ++b) {
    const char in = static_cast<char>(b);
    if (!IsLeadByte(static_cast<std::uint8_t>(b)) && cv.Convert(&in, 1, out, sizeof out, len) && OneChar(out, len, c))
      t->single[b] = c;
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(static_cast<std::uint8_t>(trail))) continue;
      const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (cv.Convert(in, 2, out, sizeof out, len) && OneChar(out, len, c) && c != 0 && c <= 0xFFFF)
        t->doubled[lead << 8 | trail] = static_cast<char16_t>(c);
    }
  }
  return t;
}

const DecodeTable& Decoder() {
  static const std::unique_ptr<const DecodeTable> table = BuildDecodeTable();
  return *table;
}

using EncodeTable = std::array<std::uint16_t, 65536>;  // BMP character -> code (< 0x100: one byte), kNoCode

// Asks iconv for every BMP character once, so duplicates (NEC row 13, the IBM rows) get its own preference.
std::unique_ptr<const EncodeTable> BuildEncodeTable() {
  auto t = std::make_unique<EncodeTable>();
  t->fill(kNoCode);
  Iconv cv("CP932", "UTF-32LE");
  if (!cv.ok()) return t;
  char out[16];
  std::size_t len = 0;
  for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF), 0, 0};
    if (!cv.Convert(in, 4, out, sizeof out, len)) continue;
    const auto* u = reinterpret_cast<const unsigned char*>(out);
    if (len == 1)
      (*t)[c] = u[0];
    else if (len == 2 && IsLeadByte(u[0]))
      (*t)[c] = static_cast<std::uint16_t>(u[0] << 8 | u[1]);
  }
  return t;
}

const EncodeTable& Encoder() {
  static const std::unique_ptr<const EncodeTable> table = BuildEncodeTable();
  return *table;
}

// The look-alikes Linux input methods and programs produce, mapped to the characters code page 932 has.
char32_t FoldLookAlike(char32_t c) {
  switch (c) {
    case U'\u301C': return U'\uFF5E';  // 〜 -> ～ (Mozc types U+301C for "~")
    case U'\u2212': return U'\uFF0D';  // − -> －
    case U'\u2014': return U'\u2015';  // — -> ―
    case U'\u2016': return U'\u2225';  // ‖ -> ∥
    case U'\u00A2': return U'\uFFE0';  // ¢ -> ￠
    case U'\u00A3': return U'\uFFE1';  // £ -> ￡
    case U'\u00AC': return U'\uFFE2';  // ¬ -> ￢
    default: return c;
  }
}

}  // namespace

char32_t NextUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<std::uint8_t>(s[i++]);
  if (b0 < 0x80) return b0;
  int more = 0;
  char32_t c = 0;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    more = 1, c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    more = 2, c = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // overlong
    if (b0 == 0xED) hi = 0x9F;  // surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    more = 3, c = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong
    if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return kReplacementChar;
  }
  for (int k = 0; k < more; ++k) {
    if (i >= s.size()) return kReplacementChar;
    const auto b = static_cast<std::uint8_t>(s[i]);
    if (b < lo || b > hi) return kReplacementChar;
    lo = 0x80, hi = 0xBF;
    c = c << 6 | (b & 0x3F);
    ++i;
  }
  return c;
}

namespace {

std::uint16_t CodeOf(char32_t c) { return c <= 0xFFFF ? Encoder()[c] : kNoCode; }

void AppendCode(std::string& out, std::uint16_t code) {
  if (code >= 0x100) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

}  // namespace

bool AppendCp932(std::string& out, char32_t c) {
  const std::uint16_t code = CodeOf(FoldLookAlike(c));
  if (code == kNoCode) return false;
  AppendCode(out, code);
  return true;
}

bool AppendCp932(std::string& out, char32_t c, VariantCounts& counts) {
  const std::uint16_t code = CodeOf(FoldLookAlike(c));
  if (code == kNoCode) return false;
  if (const int shared = SharedCodeIndex(code); shared >= 0)
    counts.Note(shared, c != kSharedCodes[static_cast<std::size_t>(shared)].own);
  AppendCode(out, code);
  return true;
}

void AppendUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | c >> 6);
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | c >> 12);
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | c >> 18);
    s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp932ToUtf8(std::string_view cp932) { return Cp932ToUtf8(cp932, CharVariants{}); }

std::string Cp932ToUtf8(std::string_view cp932, const CharVariants& held) {
  const DecodeTable& t = Decoder();
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b = static_cast<std::uint8_t>(cp932[i]);
    if (!IsLeadByte(b)) {
      AppendUtf8(out, HeldChar(b, t.single[b], held));
      ++i;
      continue;
    }
    // A lead byte whose follower cannot be a trail byte stands alone, so a CR or LF after it survives.
    if (i + 1 < cp932.size() && IsTrailByte(static_cast<std::uint8_t>(cp932[i + 1]))) {
      const auto code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(cp932[i + 1]));
      const char16_t c = t.doubled[code];
      AppendUtf8(out, c == kNoChar ? kReplacementChar : HeldChar(code, c, held));
      i += 2;
    } else {
      AppendUtf8(out, kReplacementChar);
      ++i;
    }
  }
  return out;
}

Cp932Result Utf8ToCp932(std::string_view utf8) {
  Cp932Result r;
  r.bytes.reserve(utf8.size());
  std::unordered_set<char32_t> seen;  // the characters already in r.replaced
  for (std::size_t i = 0; i < utf8.size();) {
    // An ill-formed sequence reads as U+FFFD, which has no code either, and is reported as that.
    const char32_t c = NextUtf8(utf8, i);
    if (AppendCp932(r.bytes, c, r.variants)) continue;
    r.bytes += kGetaMarkCp932;
    const char32_t folded = FoldLookAlike(c);
    if (seen.insert(folded).second) r.replaced.push_back(folded);
  }
  return r;
}

char32_t Cp932ByteToUnicode(std::uint8_t byte) { return Decoder().single[byte]; }

char32_t Cp932CharToUnicode(std::uint8_t lead, std::uint8_t trail) {
  const char16_t c = Decoder().doubled[lead << 8 | trail];
  return c == kNoChar ? kReplacementChar : c;
}

void PrepareCp932Tables() {
  Decoder();
  Encoder();
}

}  // namespace rxm
