#include "platform/PageFonts.h"

#include "platform/Fonts.h"

namespace rxm {

bool PageFonts::Apply(Editor& ed, ScreenSize screen, bool computeLimits) {
  QFont body = BodyQFont(ed.settings.bodyFont);
  auto vertical = std::make_unique<VerticalFont>(body);
  if (!vertical->IsValid()) return false;
  body_ = body;
  vertical_ = std::move(vertical);

  const FontMetrics bodyMetrics{MeasureFontWidth(body_), MeasureFontHeight(body_)};
  const FontMetrics verticalMetrics{vertical_->VertGlyphWidth(), vertical_->VertGlyphHeight()};
  if (computeLimits) ComputeGeometryLimits(ed, screen, bodyMetrics);
  MeasureCells(ed, bodyMetrics, verticalMetrics);
  BuildCharTables(ed);
  BuildRuleTables(ed);
  return true;
}

}  // namespace rxm
