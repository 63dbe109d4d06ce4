// What a painter draws on: a window, an image or a printer page.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/Pixels.h"

namespace rxm {

// The fonts a painter names; the platform holds the real ones.
enum class FontRole {
  Body,      // the body font, upright
  Vertical,  // the body font's vertical forms; single-byte characters lie on their side
};

// The two glyph caches the painters copy from.
enum class GlyphCache {
  Special,    // the special vertical glyphs and the newline mark, one cell each
  HalfWidth,  // the half-width characters lying on their side, half a cell each
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual void FillRect(const PixelRect& rect, ColorValue color) = 0;
  virtual void InvertRect(const PixelRect& rect) = 0;
  // One pixel wide; the last point is not painted.
  virtual void Polyline(std::span<const PixelPoint> points, ColorValue color) = 0;
  // Code page 932 text with the top left of its first character box at (x, y). Body text runs to the right;
  // vertical text runs down, each character in its own box (a cell, or half a cell high for a single byte).
  // Opaque fills the text's box with background first.
  virtual void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                        ColorValue background) = 0;
  // The next DrawText draws a glyph for another character: a reader of the surface's text (a PDF's search
  // and copy) is to see cp932's character instead. Nothing on a surface that keeps no text.
  virtual void ShowsText(std::string_view cp932) {}
  // Copies slot of a glyph cache, as it is, with its top left at dest; nothing while the cache is missing.
  virtual void CopyGlyph(GlyphCache cache, int slot, PixelPoint dest) = 0;
  // Later drawing stays inside rect.
  virtual void SetClip(const PixelRect& rect) = 0;
  // Fills rect with background, then draws a line from (x, top) up to (x, bottom) in rule for each x of xs
  // inside rect; a surface may do both at once, to the same pixels.
  virtual void FillRuled(const PixelRect& rect, ColorValue background, std::span<const std::int16_t> xs, int top,
                         int bottom, ColorValue rule) {
    FillRect(rect, background);
    for (const std::int16_t x : xs) {
      if (x < rect.left || x >= rect.right) continue;
      const PixelPoint line[] = {{x, top}, {x, bottom}};
      Polyline(line, rule);
    }
  }
};

}  // namespace rxm
