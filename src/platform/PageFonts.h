// The body font and its vertical form as the page uses them, and the geometry measured from them.
#pragma once

#include <QFont>
#include <memory>

#include "core/Editor.h"
#include "layout/PageGeometry.h"
#include "platform/BodyGlyphs.h"
#include "platform/VerticalFont.h"

namespace rxm {

class PageFonts {
 public:
  // Re-creates both fonts from BodyFont, measures them and rebuilds the page geometry; the screen limits
  // are skipped when the settings are known to fit already. False when the vertical font cannot be made.
  bool Apply(Editor& ed, ScreenSize screen, bool computeLimits = true);

  const QFont& Body() const { return body_; }
  // Null until the first successful Apply.
  const VerticalFont* Vertical() const { return vertical_.get(); }
  // The body font's glyph ids, found as codes are drawn or warmed; null until the first successful Apply.
  const BodyGlyphs* Glyphs() const { return glyphs_.get(); }

 private:
  QFont body_;
  std::unique_ptr<VerticalFont> vertical_;
  std::unique_ptr<BodyGlyphs> glyphs_;
};

}  // namespace rxm
