/*
 * Records the codes of body-font text, skipping text whose code is negative, and later hands them
 * to Fill in one call.
 */
#include "platform/GlyphWarmSurface.h"

#include "platform/BodyGlyphs.h"

namespace rxm {

void GlyphWarmSurface::DrawText(int, int, std::string_view cp932, FontRole font, ColorValue, bool, ColorValue) {
  const int code = BodyGlyphs::CodeOf(cp932);
  if (font == FontRole::Body && code >= 0) codes_.push_back(code);
}

void GlyphWarmSurface::FillGlyphs(const BodyGlyphs& glyphs) const { glyphs.Fill(codes_); }

}  // namespace rxm
