// The font warm-up's surface: it draws nothing and gathers the body text's codes, whose glyph ids are then
// found in one go.
#pragma once

#include <vector>

#include "core/Surface.h"

namespace rxm {

class BodyGlyphs;

class GlyphWarmSurface : public Surface {
 public:
  void FillRect(const PixelRect&, ColorValue) override {}
  void InvertRect(const PixelRect&) override {}
  void Polyline(std::span<const PixelPoint>, ColorValue) override {}
  void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                ColorValue background) override;
  void CopyGlyph(GlyphCache, int, PixelPoint) override {}
  void SetClip(const PixelRect&) override {}

  // Finds the glyph ids of what was drawn.
  void FillGlyphs(const BodyGlyphs& glyphs) const;

 private:
  std::vector<int> codes_;  // one-cell body text, as BodyGlyphs::CodeOf
};

}  // namespace rxm
