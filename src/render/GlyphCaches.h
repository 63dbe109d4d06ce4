// What the two glyph caches hold: the special vertical glyphs, the newline mark and the half-width glyphs.
#pragma once

#include <array>
#include <cstdint>

#include "core/Editor.h"
#include "core/Surface.h"

namespace rxm {

inline constexpr int kSpecialGlyphCount = 60;  // special characters, slots 0..59
inline constexpr int kSpecialCacheSlots = 61;  // and the newline mark
inline constexpr int kNewlineMarkSlot = 60;
inline constexpr int kHalfWidthCacheSlots = 256;

// SpecialGlyphTable: the code of each special cache slot, first byte high; the last entry is the newline cell.
extern const std::array<std::uint16_t, kSpecialCacheSlots> kSpecialGlyphTable;

// The special slot (0..59) of a cell whose first byte is a lead byte, -1 when the cell is not special.
int SpecialGlyphSlot(std::uint8_t first, std::uint8_t second);

// What a half-width cache slot holds.
enum class HalfWidthSlot {
  EmptyBox,  // slot 0: a silver outline, the empty half after a single half-width character
  Sideways,  // a printable byte lying on its side
  Blank,     // control bytes, 0x80, lead bytes and 0xFD..0xFF: background only
};
HalfWidthSlot HalfWidthSlotKind(std::uint8_t byte);

// The rectangle of a slot inside its cache, for the cell size of geometry.
PixelRect SpecialSlotRect(const PageGeometry& g, int slot);
PixelRect HalfWidthSlotRect(const PageGeometry& g, int slot);
// The size of each cache image: right and bottom are the width and height.
PixelRect SpecialCacheRect(const PageGeometry& g);
PixelRect HalfWidthCacheRect(const PageGeometry& g);

// Draws special character code with the vertical font into the character box whose top left is (x, y),
// with the MinusOhten and QuotationType corrections; the caller clips to the box.
void DrawSpecialGlyph(const Editor& ed, Surface& s, int x, int y, std::uint16_t code);

// Paints every slot of each cache on a surface the size of that cache.
void FillSpecialGlyphCache(const Editor& ed, Surface& s);
void FillHalfWidthGlyphCache(const Editor& ed, Surface& s);

// Draws, invisibly at (0, 0), every byte and each distinct full-width code of the text once, so that the
// platform has rasterised them before the first page is painted.
void WarmFontCache(const Editor& ed, Surface& s);

// The notice shown while the caches are built (red) and the font cache is warmed (blue).
inline constexpr char kInitNoticeText[] = " 初期化処理中..... ";
inline constexpr ColorValue kBuildNoticeColor = 0x000000FF;
inline constexpr ColorValue kWarmNoticeColor = 0x00FF0000;

// The failures of building a cache; each ends the program.
inline constexpr char kNoContextText[] = "デバイスコンテキストを確保できませんでした。\r\rプログラムを終了します。";
inline constexpr char kNoBitmapText[] = "ビットマップを確保できませんでした。\r\rプログラムを終了します。";

}  // namespace rxm
