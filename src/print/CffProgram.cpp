#include "print/CffProgram.h"

#include <cstddef>
#include <numeric>
#include <span>
#include <string>

namespace rxm {
namespace {

constexpr int kFontBBoxOp = 5;
constexpr int kCharsetOp = 15;
constexpr int kCharStringsOp = 17;
constexpr int kRosOp = 1230;              // 12 30: escaped operators count from 1200
constexpr std::size_t kMaxOperands = 48;  // a DICT's operand stack

// Big-endian numbers read off a table, every read inside it.
struct Bytes {
  std::string_view data;
  bool Has(std::size_t at, std::size_t n) const { return at <= data.size() && n <= data.size() - at; }
  std::uint32_t Card(std::size_t at, std::size_t n) const {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < n; ++k) v = v << 8 | static_cast<std::uint8_t>(data[at + k]);
    return v;
  }
};

// An INDEX: how many elements, where the first one lies and where the INDEX ends.
struct Index {
  std::uint32_t count = 0;
  std::size_t first = 0, firstEnd = 0, end = 0;
};

std::optional<Index> ReadIndex(const Bytes& b, std::size_t at) {
  if (!b.Has(at, 2)) return std::nullopt;
  const std::uint32_t count = b.Card(at, 2);
  if (count == 0) return Index{0, at + 2, at + 2, at + 2};
  if (!b.Has(at + 2, 1)) return std::nullopt;
  const std::size_t size = b.Card(at + 2, 1);
  const std::size_t offsets = at + 3;
  if (size < 1 || size > 4 || !b.Has(offsets, (count + 1) * size)) return std::nullopt;
  // The offsets count from the byte before the data, which starts right after them.
  const std::size_t base = offsets + (count + 1) * size - 1;
  const std::size_t first = b.Card(offsets, size), second = b.Card(offsets + size, size);
  const std::size_t last = b.Card(offsets + count * size, size);
  if (first != 1 || second < first || last < second || !b.Has(base, last)) return std::nullopt;
  return Index{count, base + first, base + second, base + last};
}

// An operator of a DICT: its operands (reals count as 0, as no operator read here takes one) and where
// they lie, up to the operator itself.
struct DictEntry {
  std::vector<long> operands;
  std::size_t begin = 0, op = 0;
};

// The operators of a DICT, the last ones where an operator repeats; nothing when the DICT is damaged.
std::optional<std::map<int, DictEntry>> ReadDict(const Bytes& b, std::size_t at, std::size_t end) {
  std::map<int, DictEntry> ops;
  std::vector<long> operands;
  std::size_t begin = at;
  while (at < end) {
    const int b0 = static_cast<int>(b.Card(at, 1));
    const auto need = [&](std::size_t n) { return at + n <= end; };
    long value = 0;
    if (b0 <= 21) {
      int op = b0;
      const std::size_t opAt = at;
      if (b0 == 12) {
        if (!need(2)) return std::nullopt;
        op = 1200 + static_cast<int>(b.Card(at + 1, 1));
        ++at;
      }
      ++at;
      ops[op] = DictEntry{std::move(operands), begin, opAt};
      operands.clear();
      begin = at;
      continue;
    }
    if (b0 == 28) {
      if (!need(3)) return std::nullopt;
      value = static_cast<std::int16_t>(b.Card(at + 1, 2));
      at += 3;
    } else if (b0 == 29) {
      if (!need(5)) return std::nullopt;
      value = static_cast<std::int32_t>(b.Card(at + 1, 4));
      at += 5;
    } else if (b0 == 30) {
      // Nibbles up to the one that ends the number.
      bool ended = false;
      for (++at; at < end && !ended; ++at) {
        const std::uint32_t pair = b.Card(at, 1);
        ended = (pair >> 4) == 0xF || (pair & 0xF) == 0xF;
      }
      if (!ended) return std::nullopt;
    } else if (b0 >= 32 && b0 <= 246) {
      value = b0 - 139;
      ++at;
    } else if (b0 >= 247 && b0 <= 254) {
      if (!need(2)) return std::nullopt;
      const long low = static_cast<long>(b.Card(at + 1, 1));
      value = b0 <= 250 ? (b0 - 247) * 256 + low + 108 : -(b0 - 251) * 256 - low - 108;
      at += 2;
    } else {
      return std::nullopt;  // a reserved byte
    }
    if (operands.size() == kMaxOperands) return std::nullopt;
    operands.push_back(value);
  }
  if (!operands.empty()) return std::nullopt;  // operands no operator takes
  return ops;
}

// A charset's CIDs for glyphs 1 to count - 1 after glyph 0's; false when it is damaged.
bool ReadCids(const Bytes& b, std::size_t at, std::size_t count, std::vector<std::uint16_t>& cids) {
  if (!b.Has(at, 1)) return false;
  const std::uint32_t format = b.Card(at, 1);
  ++at;
  if (format == 0) {
    if (!b.Has(at, 2 * (count - 1))) return false;
    for (std::size_t g = 1; g < count; ++g) cids.push_back(static_cast<std::uint16_t>(b.Card(at + 2 * (g - 1), 2)));
    return true;
  }
  if (format != 1 && format != 2) return false;
  const std::size_t leftSize = format == 1 ? 1 : 2;
  while (cids.size() < count) {
    if (!b.Has(at, 2 + leftSize)) return false;
    const std::uint32_t first = b.Card(at, 2), left = b.Card(at + 2, leftSize);
    if (first + left > 0xFFFF) return false;
    for (std::uint32_t k = 0; k <= left && cids.size() < count; ++k)
      cids.push_back(static_cast<std::uint16_t>(first + k));
    at += 2 + leftSize;
  }
  return true;
}

// The Top DICT of a table's first font (version 1).
std::optional<std::map<int, DictEntry>> ReadTopDict(const Bytes& b) {
  if (!b.Has(0, 4) || b.Card(0, 1) != 1) return std::nullopt;
  const std::optional<Index> names = ReadIndex(b, b.Card(2, 1));
  if (!names) return std::nullopt;
  const std::optional<Index> tops = ReadIndex(b, names->end);
  if (!tops || tops->count == 0) return std::nullopt;
  return ReadDict(b, tops->first, tops->firstEnd);
}

// value as a DICT operand in one of its forms, by how many bytes it takes: 1, 2, 3 or 5.
std::optional<std::string> Operand(long value, std::size_t size) {
  const auto byte = [](long v) { return static_cast<char>(v); };
  if (size == 1 && value >= -107 && value <= 107) return std::string(1, byte(value + 139));
  if (size == 2 && value >= 108 && value <= 1131)
    return std::string{byte((value - 108) / 256 + 247), byte((value - 108) % 256)};
  if (size == 2 && value <= -108 && value >= -1131)
    return std::string{byte((-value - 108) / 256 + 251), byte((-value - 108) % 256)};
  if (size == 3 && value >= -32768 && value <= 32767) return std::string{'\x1c', byte(value >> 8), byte(value)};
  if (size == 5) return std::string{'\x1d', byte(value >> 24), byte(value >> 16), byte(value >> 8), byte(value)};
  return std::nullopt;
}

// values as DICT operands taking exactly size bytes, each in a form that holds it.
std::optional<std::string> Operands(std::span<const long> values, std::size_t size) {
  if (values.empty()) return size == 0 ? std::optional<std::string>("") : std::nullopt;
  for (const std::size_t first : {1, 2, 3, 5}) {
    if (first > size) break;
    const std::optional<std::string> head = Operand(values[0], first);
    if (!head) continue;
    if (const std::optional<std::string> rest = Operands(values.subspan(1), size - first)) return *head + *rest;
  }
  return std::nullopt;
}

}  // namespace

std::optional<CffCharset> ReadCffCharset(std::string_view table) {
  const Bytes b{table};
  const auto top = ReadTopDict(b);
  if (!top) return std::nullopt;
  const auto at = [&top](int op) -> std::optional<long> {
    const auto it = top->find(op);
    if (it == top->end() || it->second.operands.size() != 1 || it->second.operands[0] < 0) return std::nullopt;
    return it->second.operands[0];
  };
  const std::optional<long> charStrings = at(kCharStringsOp);
  if (!charStrings) return std::nullopt;
  const std::optional<Index> glyphs = ReadIndex(b, static_cast<std::size_t>(*charStrings));
  if (!glyphs || glyphs->count == 0) return std::nullopt;

  CffCharset charset;
  charset.cidKeyed = top->count(kRosOp) != 0;
  if (!charset.cidKeyed) {
    charset.cids.resize(glyphs->count);
    std::iota(charset.cids.begin(), charset.cids.end(), std::uint16_t{0});
    return charset;
  }
  // Offsets 0 to 2 name the predefined charsets of glyph names.
  const long offset = top->count(kCharsetOp) ? at(kCharsetOp).value_or(0) : 0;
  if (offset <= 2) return std::nullopt;
  charset.cids.reserve(glyphs->count);
  charset.cids.push_back(0);
  if (!ReadCids(b, static_cast<std::size_t>(offset), glyphs->count, charset.cids)) return std::nullopt;
  return charset;
}

bool SelectsGlyphs(const CffCharset& charset, const std::map<std::uint16_t, std::uint16_t>& drawn) {
  std::vector<std::uint8_t> glyphsOf(0x10000, 0);  // how many glyphs have each CID, up to two
  for (const std::uint16_t cid : charset.cids) {
    if (glyphsOf[cid] < 2) ++glyphsOf[cid];
  }
  for (const auto& [code, glyph] : drawn) {
    if (glyph >= charset.cids.size() || charset.cids[glyph] != code || glyphsOf[code] != 1) return false;
  }
  return true;
}

bool SetCffFontBBox(std::string& table, const FontBox& box) {
  const auto top = ReadTopDict(Bytes{table});
  if (!top) return false;
  const auto it = top->find(kFontBBoxOp);
  if (it == top->end() || it->second.operands.size() != 4) return false;
  const long corners[] = {box.xMin, box.yMin, box.xMax, box.yMax};
  const std::size_t size = it->second.op - it->second.begin;
  const std::optional<std::string> operands = Operands(corners, size);
  if (!operands) return false;
  table.replace(it->second.begin, size, *operands);
  return true;
}

}  // namespace rxm
