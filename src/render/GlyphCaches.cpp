#include "render/GlyphCaches.h"

#include <string>
#include <utility>
#include <vector>

#include "render/QuoteMarks.h"

namespace rxm {

const std::array<std::uint16_t, kSpecialCacheSlots> kSpecialGlyphTable = {
    0x8141, 0x8142, 0x8143, 0x8144,                                                  // 、 。 ， ．
    0x8150, 0x8151,                                                                  // ￣ ＿
    0x815B, 0x815C, 0x815D, 0x8160,                                                  // ー ― ‐ ～
    0x8161, 0x8162, 0x8163, 0x8164,                                                  // ∥ ｜ … ‥
    0x8165, 0x8166, 0x8167, 0x8168,                                                  // ‘ ’ “ ”
    0x8169, 0x816A, 0x816B, 0x816C, 0x816D, 0x816E, 0x816F, 0x8170,                  // （ ） 〔 〕 ［ ］ ｛ ｝
    0x8171, 0x8172, 0x8173, 0x8174, 0x8175, 0x8176, 0x8177, 0x8178, 0x8179, 0x817A,  // 〈 〉 《 》 「 」 『 』 【 】
    0x817C, 0x8181,                                                                  // － ＝
    0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5, 0x82EC,  // ぁ ぃ ぅ ぇ ぉ っ ゃ ゅ ょ ゎ
    0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362,                                  // ァ ィ ゥ ェ ォ ッ
    0x8383, 0x8385, 0x8387, 0x838E, 0x8395, 0x8396,                                  // ャ ュ ョ ヮ ヵ ヶ
    0x0D0A,                                                                          // the newline cell, CR LF
};

namespace {

constexpr std::uint16_t kMinus = 0x817C;          // －
constexpr std::uint16_t kHorizontalBar = 0x815C;  // ―
constexpr ColorValue kSilver = 0x00C0C0C0;

// The two bytes of a code, first byte high.
std::string CodeBytes(std::uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

// Every special character lies between these codes; a table over them spares the painters a search per cell.
constexpr std::uint16_t kFirstSpecialCode = 0x8140;
constexpr std::uint16_t kEndSpecialCode = 0x8400;

std::array<std::int8_t, kEndSpecialCode - kFirstSpecialCode> SlotsByCode() {
  std::array<std::int8_t, kEndSpecialCode - kFirstSpecialCode> slots;
  slots.fill(-1);
  for (int slot = 0; slot < kSpecialGlyphCount; ++slot) {
    slots[kSpecialGlyphTable[static_cast<std::size_t>(slot)] - kFirstSpecialCode] = static_cast<std::int8_t>(slot);
  }
  return slots;
}

}  // namespace

int SpecialGlyphSlot(std::uint8_t first, std::uint8_t second) {
  static const auto slots = SlotsByCode();
  const auto code = static_cast<std::uint16_t>(first << 8 | second);
  if (code < kFirstSpecialCode || code >= kEndSpecialCode) return -1;
  return slots[code - kFirstSpecialCode];
}

HalfWidthSlot HalfWidthSlotKind(std::uint8_t byte) {
  if (byte == 0) return HalfWidthSlot::EmptyBox;
  if (byte >= 0x20 && !IsLeadByte(byte) && byte != 0x80 && byte < 0xFD) return HalfWidthSlot::Sideways;
  return HalfWidthSlot::Blank;
}

PixelRect SpecialSlotRect(const PageGeometry& g, int slot) {
  const int top = slot * g.vertGlyphHeight;
  return {0, top, g.vertGlyphWidth, top + g.vertGlyphHeight};
}

PixelRect HalfWidthSlotRect(const PageGeometry& g, int slot) {
  const int top = static_cast<int>((std::int32_t{slot} * g.vertGlyphHeight) / 2);
  return {0, top, g.vertGlyphWidth + 2, top + g.vertGlyphHeight / 2};
}

PixelRect SpecialCacheRect(const PageGeometry& g) {
  return {0, 0, g.vertGlyphWidth, g.vertGlyphHeight * kSpecialCacheSlots};
}

PixelRect HalfWidthCacheRect(const PageGeometry& g) {
  return {0, 0, g.vertGlyphWidth + 2, static_cast<int>((std::int32_t{g.vertGlyphHeight} * kHalfWidthCacheSlots) / 2)};
}

void DrawSpecialGlyph(const Editor& ed, Surface& s, int x, int y, std::uint16_t code) {
  const Settings& set = ed.settings;
  const int w = ed.geometry.vertGlyphWidth;
  const int h = ed.geometry.vertGlyphHeight;
  // The quotation rule looks at the stored code, whatever the minus became.
  const QuotePlace place = PlaceQuote(set.quotationType, code, w, h);
  const std::uint16_t glyph = code == kMinus && set.minusOhten ? kHorizontalBar : place.glyph;
  x += place.across;
  y += place.along;
  s.DrawText(x, y, CodeBytes(glyph), FontRole::Vertical, set.bodyFont.color, false, 0);
}

void FillSpecialGlyphCache(const Editor& ed, Surface& s) {
  const PageGeometry& g = ed.geometry;
  const Settings& set = ed.settings;
  const ColorValue bg = set.windowColor;
  const int w = g.vertGlyphWidth;
  const int h = g.vertGlyphHeight;
  const PixelRect whole = SpecialCacheRect(g);
  s.SetClip(whole);
  s.FillRect(whole, bg);
  for (int i = 0; i < kSpecialGlyphCount; ++i) {
    const PixelRect r = SpecialSlotRect(g, i);
    // A moved quotation mark loses what leaves its box instead of spilling into the neighbours.
    s.SetClip(r);
    DrawSpecialGlyph(ed, s, r.left, r.top, kSpecialGlyphTable[i]);
    if (set.minusOhten && kSpecialGlyphTable[i] == kMinus) {
      // Only the middle half of the vertical bar stays.
      s.FillRect({r.left, r.top, r.left + w, r.top + h / 4}, bg);
      s.FillRect({r.left, r.top + 3 * h / 4, r.left + w, r.top + 3 * h / 4 + h / 2}, bg);
    }
  }
  // The newline mark is the left half of the mark character, drawn upright.
  const PixelRect r = SpecialSlotRect(g, kNewlineMarkSlot);
  s.SetClip(r);
  const std::string mark{static_cast<char>(set.kaigyouMarkGlyph[0]), static_cast<char>(set.kaigyouMarkGlyph[1])};
  s.DrawText(r.left, r.top, mark, FontRole::Body, set.kaigyouMarkColor, false, 0);
  s.FillRect({r.left + w / 2, r.top, r.left + w, r.top + h}, bg);
  s.SetClip(whole);
}

void FillHalfWidthGlyphCache(const Editor& ed, Surface& s) {
  const PageGeometry& g = ed.geometry;
  const Settings& set = ed.settings;
  const int w = g.vertGlyphWidth;
  const int h = g.vertGlyphHeight;
  const PixelRect whole = HalfWidthCacheRect(g);
  s.SetClip(whole);
  s.FillRect(whole, set.windowColor);
  for (int c = 0; c < kHalfWidthCacheSlots; ++c) {
    const PixelRect r = HalfWidthSlotRect(g, c);
    s.SetClip(r);
    switch (HalfWidthSlotKind(static_cast<std::uint8_t>(c))) {
      case HalfWidthSlot::EmptyBox: {
        const int right = r.left + w - 1;
        const int bottom = r.top + h / 2 - 1;
        const PixelPoint box[] = {{r.left, r.top}, {right, r.top}, {right, bottom}, {r.left, bottom}, {r.left, r.top}};
        s.Polyline(box, kSilver);
        break;
      }
      case HalfWidthSlot::Sideways:
        // Two pixels right of the box, where the old vertical fonts put a turned half-width character.
        s.DrawText(r.left + 2, r.top, std::string(1, static_cast<char>(c)), FontRole::Vertical, set.bodyFont.color,
                   false, 0);
        break;
      case HalfWidthSlot::Blank: break;
    }
  }
  s.SetClip(whole);
}

void WarmFontCache(const Editor& ed, Surface& s) {
  const ColorValue invisible = ed.settings.windowColor;
  for (int c = 0; c < 256; ++c)
    s.DrawText(0, 0, std::string(1, static_cast<char>(c)), FontRole::Body, invisible, false, 0);
  // The codes the text holds, marked without a test per cell (a test and a branch per cell took four times
  // as long on a long text), then drawn once each in the order of the code.
  std::vector<std::uint8_t> held(0x10000, 0);
  const std::uint8_t* bytes = ed.text.bytes.get();
  for (TextPos p = 0; p <= ed.state.lastPos; ++p)
    held[bytes[2 * static_cast<std::size_t>(p)] << 8 | bytes[2 * static_cast<std::size_t>(p) + 1]] = 1;
  for (const auto& [from, to] : {std::pair{0x8100, 0x9FFF}, std::pair{0xE000, 0xFCFF}}) {
    for (int code = from; code <= to; ++code) {
      if (held[static_cast<std::size_t>(code)])
        s.DrawText(0, 0, std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}, FontRole::Body,
                   invisible, false, 0);
    }
  }
}

}  // namespace rxm
