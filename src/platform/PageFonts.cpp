#include "platform/PageFonts.h"

#include <QFontDatabase>
#include <QRawFont>

#include "layout/PageFit.h"
#include "platform/Fonts.h"

namespace rxm {

bool PageFonts::Apply(Editor& ed, ScreenSize screen, bool computeLimits) {
  if (computeLimits) {
    // Values inside their clamping range can still leave no room for the smallest grid on this screen.
    FitPageToScreen(ed.settings, screen, [&ed](std::int16_t points) {
      FontSpec spec = ed.settings.bodyFont;
      spec.size = points;
      const QFont font = BodyQFont(spec);
      return FontMetrics{MeasureFontWidth(font), MeasureFontHeight(font)};
    });
  }
  QFont body = BodyQFont(ed.settings.bodyFont);
  // A document or the options often bring the font already in use: its faces, their HarfBuzz tables and
  // the glyphs found so far stay as they are.
  const bool same =
      vertical_ && body == body_ && QRawFont::fromFont(body, QFontDatabase::Japanese) == vertical_->Face();
  if (!same) {
    auto vertical = std::make_unique<VerticalFont>(body);
    if (!vertical->IsValid()) return false;
    body_ = body;
    vertical_ = std::move(vertical);
    glyphs_ = std::make_unique<BodyGlyphs>(body_);
  }

  const FontMetrics bodyMetrics{MeasureFontWidth(body_), MeasureFontHeight(body_)};
  const FontMetrics verticalMetrics{vertical_->VertGlyphWidth(), vertical_->VertGlyphHeight()};
  if (computeLimits) ComputeGeometryLimits(ed, screen, bodyMetrics);
  MeasureCells(ed, bodyMetrics, verticalMetrics);
  BuildCharTables(ed);
  BuildRuleTables(ed);
  return true;
}

}  // namespace rxm
