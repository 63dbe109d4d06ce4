#include "files/TextEncoding.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include "core/Cp932.h"
#include "core/TextBuffer.h"
#include "files/JisEncodings.h"

namespace rxm {
namespace {

enum class Utf8Check { Invalid, AsciiOnly, MultiByte };

// The length of a well-formed sequence starting at bytes[i], 0 when it is ill-formed; a sequence cut by
// the end of bytes gives its full length.
std::size_t SequenceLength(std::span<const std::uint8_t> bytes, std::size_t i) {
  const std::uint8_t b0 = bytes[i];
  std::size_t more = 0;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte: no overlong forms or surrogates
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    more = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    more = 2;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    more = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= more && i + k < bytes.size(); ++k) {
    const std::uint8_t b = bytes[i + k];
    if (b < lo || b > hi) return 0;
    lo = 0x80, hi = 0xBF;
  }
  return more + 1;
}

Utf8Check CheckUtf8(std::span<const std::uint8_t> bytes, bool whole) {
  bool multi = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SequenceLength(bytes, i);
    if (n == 0 || (whole && i + n > bytes.size())) return Utf8Check::Invalid;
    multi = true;
    i += n;
  }
  return multi ? Utf8Check::MultiByte : Utf8Check::AsciiOnly;
}

struct Cp932Shape {
  bool valid;     // every byte is a defined character or part of one
  bool eightBit;  // some byte is not ASCII
};

// Reads bytes strictly as code page 932, up to the first byte that fits no character; a lead byte cut by the
// end of a head counts as valid.
Cp932Shape CheckCp932(std::span<const std::uint8_t> bytes, bool whole) {
  const std::size_t n = bytes.size();
  bool eightBit = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t b = bytes[i];
    if (b < 0x80) continue;
    eightBit = true;
    if (!IsLeadByte(b)) {
      if (Cp932ByteToUnicode(b) == kReplacementChar) return {false, true};
      continue;
    }
    if (i + 1 == n) return {!whole, true};
    if (Cp932CharToUnicode(b, bytes[i + 1]) == kReplacementChar) return {false, true};
    ++i;
  }
  return {true, eightBit};
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

DecodedText DecodeUtf8(std::span<const std::uint8_t> bytes) {
  const std::string_view s(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Cp932Builder out(bytes.size());
  for (std::size_t i = 0; i < s.size();) {
    if (bytes[i] < 0x80) {
      out.AddAscii(static_cast<char>(bytes[i++]));  // ASCII is the same in code page 932, and most of a text
      continue;
    }
    out.Add(NextUtf8(s, i));
  }
  return out.Take();
}

DecodedText DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
  const auto unit = [&](std::size_t i) -> char32_t {
    return bigEndian ? bytes[i] << 8 | bytes[i + 1] : bytes[i + 1] << 8 | bytes[i];
  };
  Cp932Builder out(bytes.size());
  const std::size_t units = bytes.size() / 2;
  for (std::size_t k = 0; k < units; ++k) {
    const char32_t u = unit(2 * k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      const char32_t low = unit(2 * k + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out.Add(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++k;
        continue;
      }
    }
    out.Add(u >= 0xD800 && u <= 0xDFFF ? kReplacementChar : u);  // a surrogate without its partner
  }
  if (bytes.size() % 2 != 0) out.Add(kReplacementChar);  // half a unit at the end
  return out.Take();
}

}  // namespace

DetectedEncoding DetectEncoding(std::span<const std::uint8_t> bytes, bool whole) {
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return {FileEncoding::Utf8, 3};
  if (StartsWith(bytes, {0xFF, 0xFE})) return {FileEncoding::Utf16LE, 2};
  if (StartsWith(bytes, {0xFE, 0xFF})) return {FileEncoding::Utf16BE, 2};
  if (CheckUtf8(bytes, whole) == Utf8Check::MultiByte) return {FileEncoding::Utf8, 0};
  if (IsIso2022Jp(bytes, whole)) return {FileEncoding::Iso2022Jp, 0};
  const Cp932Shape sjis = CheckCp932(bytes, whole);
  if (!sjis.eightBit) return {FileEncoding::ShiftJis, 0, !sjis.valid};
  const EucShape euc = CheckEucJp(bytes, whole);
  if (euc.valid && (!sjis.valid || (euc.doubled > 0 && 4 * euc.kanaRows >= euc.doubled)))
    return {FileEncoding::EucJp, 0};
  return {FileEncoding::ShiftJis, 0, !sjis.valid};
}

DecodedText DecodeText(std::span<const std::uint8_t> bytes, DetectedEncoding detected) {
  const auto body = bytes.subspan(std::min(detected.markSize, bytes.size()));
  switch (detected.encoding) {
    case FileEncoding::Utf8: return DecodeUtf8(body);
    case FileEncoding::Utf16LE: return DecodeUtf16(body, false);
    case FileEncoding::Utf16BE: return DecodeUtf16(body, true);
    case FileEncoding::EucJp: return DecodeEucJp(body);
    case FileEncoding::Iso2022Jp: return DecodeIso2022Jp(body);
    case FileEncoding::ShiftJis: break;
  }
  DecodedText text;
  text.cp932.assign(reinterpret_cast<const char*>(body.data()), body.size());
  return text;
}

Utf8Text CellsToUtf8(std::span<const std::uint8_t> cells, const CharVariants& held, bool crLf) {
  // A cell gives at most two characters of three bytes each (half-width katakana, U+FFFD), a newline cell two
  // bytes: room for all is taken at once and written through a pointer, the cost of this save being mostly here.
  Utf8Text out{std::string(3 * cells.size(), '\0'), 0};
  const bool others = held.AnyOther();
  char* w = out.bytes.data();
  const auto put = [&](char32_t c) {
    if (c == kReplacementChar) ++out.unreadable;
    if (c < 0x80) {
      *w++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *w++ = static_cast<char>(0xC0 | c >> 6);
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {  // code page 932 lies in the BMP
      *w++ = static_cast<char>(0xE0 | c >> 12);
      *w++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  const auto single = [&](std::uint8_t b) {
    if (b == 0) return;  // a fill byte
    if (b < 0x80 && !(others && (b == '\\' || b == '~'))) {
      *w++ = static_cast<char>(b);
      return;
    }
    put(HeldChar(b, Cp932ByteToUnicode(b), held));
  };
  for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
    const std::uint8_t b0 = cells[i], b1 = cells[i + 1];
    if (b0 == 0x0D && b1 == 0x0A) {
      if (crLf) *w++ = '\r';
      *w++ = '\n';
    } else if (IsLeadByte(b0) && b1 >= 0x40 && b1 != 0x7F && b1 <= 0xFC) {
      const char32_t c = Cp932CharToUnicode(b0, b1);
      put(others && c != kReplacementChar ? HeldChar(static_cast<std::uint16_t>(b0 << 8 | b1), c, held) : c);
    } else {
      single(b0);  // a lead byte without its trail byte stands alone
      single(b1);
    }
  }
  out.bytes.resize(static_cast<std::size_t>(w - out.bytes.data()));
  return out;
}

}  // namespace rxm
