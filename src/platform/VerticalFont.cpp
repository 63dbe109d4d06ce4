#include "platform/VerticalFont.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>

#include <hb.h>
#include <unicode/uchar.h>

#include <cmath>

#include "platform/Fonts.h"
#include "platform/HbFace.h"

namespace rxm {
namespace {

// Without a vertical form, R and Tr lie on their side as the old "@" fonts drew them; U and Tu stand.
GlyphTurn TurnByOrientation(char32_t ch) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(ch), UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_ROTATED:
    case U_VO_TRANSFORMED_ROTATED: return GlyphTurn::Clockwise;
    default: return GlyphTurn::Upright;
  }
}

void DrawGlyph(QPainter& painter, const QRawFont& face, quint32 glyph, const QPointF& origin) {
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes({glyph});
  run.setPositions({QPointF(0, 0)});
  painter.drawGlyphRun(origin, run);
}

}  // namespace

void VerticalFont::HbFontFree::operator()(hb_font_t* font) const { hb_font_destroy(font); }

VerticalFont::VerticalFont(const QFont& body)
    : face_(QRawFont::fromFont(body, QFontDatabase::Japanese)),
      glyphWidth_(MeasureFontWidth(body)),
      glyphHeight_(MeasureFontHeight(body)) {
  if (!face_.isValid() || face_.unitsPerEm() <= 0) return;
  hb_face_t* face = CreateHbFace(face_);
  const unsigned upem = hb_face_get_upem(face);
  if (hb_face_get_glyph_count(face) > 0 && upem > 0) {
    hbFont_.reset(hb_font_create(face));
    hb_font_set_scale(hbFont_.get(), static_cast<int>(upem), static_cast<int>(upem));
    pixelsPerUnit_ = face_.pixelSize() / upem;
  }
  hb_face_destroy(face);  // the font keeps its own reference
}

VerticalFont::~VerticalFont() = default;
VerticalFont::VerticalFont(VerticalFont&&) noexcept = default;
VerticalFont& VerticalFont::operator=(VerticalFont&&) noexcept = default;

VerticalGlyph VerticalFont::Shape(char32_t ch) const {
  VerticalGlyph g;
  if (!hbFont_) return g;
  hb_codepoint_t nominal = 0;
  hb_font_get_nominal_glyph(hbFont_.get(), ch, &nominal);
  g.horizontalGlyph = nominal;

  hb_buffer_t* buf = hb_buffer_create();
  const auto cp = static_cast<std::uint32_t>(ch);
  hb_buffer_add_utf32(buf, &cp, 1, 0, 1);
  hb_buffer_set_direction(buf, HB_DIRECTION_TTB);
  hb_buffer_set_script(buf, hb_unicode_script(hb_unicode_funcs_get_default(), ch));
  hb_buffer_set_language(buf, hb_language_from_string("ja", -1));  // Japanese regional forms
  hb_shape(hbFont_.get(), buf, nullptr, 0);                        // 'vert' is on by default top to bottom
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  // One character shapes to at least one glyph; the first carries its form.
  g.glyph = count > 0 ? info[0].codepoint : nominal;
  if (count > 0) {
    // HarfBuzz's y grows upward; the pen advances downward by -y_advance.
    g.offset = QPointF(pos[0].x_offset * pixelsPerUnit_, -pos[0].y_offset * pixelsPerUnit_);
    g.advance = -pos[0].y_advance * pixelsPerUnit_;
  }
  hb_buffer_destroy(buf);

  g.substituted = g.glyph != nominal && nominal != 0;
  g.turn = g.substituted ? GlyphTurn::Upright : TurnByOrientation(ch);
  if (g.turn == GlyphTurn::Clockwise) g.glyph = nominal;
  return g;
}

void VerticalFont::Draw(QPainter& painter, const QRectF& cellBox, char32_t ch, const QColor& color) const {
  const VerticalGlyph g = Shape(ch);
  if (!hbFont_) return;
  if (g.turn == GlyphTurn::Clockwise) {
    DrawTurned(painter, cellBox, g.glyph, color);
    return;
  }
  painter.save();
  painter.setPen(color);
  DrawGlyph(painter, face_, g.glyph, UprightOrigin(cellBox, g));
  painter.restore();
}

QPointF VerticalFont::UprightOrigin(const QRectF& cellBox, const VerticalGlyph& g) const {
  // The pen stands at the top centre of the em box, which is centred in the cell; whole pixels keep
  // the glyph as crisp as the body text beside it.
  const QPointF pen(cellBox.center().x(), cellBox.top() + (cellBox.height() - g.advance) / 2);
  const QPointF origin = pen + g.offset;
  return {std::round(origin.x()), std::round(origin.y())};
}

void VerticalFont::DrawSideways(QPainter& painter, const QRectF& box, char32_t ch, const QColor& color) const {
  if (!hbFont_) return;
  hb_codepoint_t nominal = 0;
  hb_font_get_nominal_glyph(hbFont_.get(), ch, &nominal);
  DrawTurned(painter, box, nominal, color);
}

void VerticalFont::DrawTurned(QPainter& painter, const QRectF& box, quint32 glyph, const QColor& color) const {
  painter.save();
  painter.setPen(color);
  painter.translate(TurnedOrigin(box, glyph));
  painter.rotate(90);
  DrawGlyph(painter, face_, glyph, QPointF(0, 0));
  painter.restore();
}

QPointF VerticalFont::TurnedOrigin(const QRectF& box, quint32 glyph) const {
  if (!hbFont_) return box.topLeft();
  // The glyph's horizontal em box (advance by ascender - descender, HarfBuzz's vertical advance) turned
  // clockwise is height wide and advance high; its top then faces right, as with the old fonts' 270°
  // escapement. The font's line box can be taller than the em (IPAex) and would push the glyph aside.
  hb_font_extents_t extents{};
  hb_font_get_h_extents(hbFont_.get(), &extents);
  const qreal advance = hb_font_get_glyph_h_advance(hbFont_.get(), glyph) * pixelsPerUnit_;
  const qreal ascent = std::round(extents.ascender * pixelsPerUnit_);
  const qreal height = std::round((extents.ascender - extents.descender) * pixelsPerUnit_);
  const qreal left = std::round(box.left() + (box.width() - height) / 2);
  const qreal top = std::round(box.top() + (box.height() - advance) / 2);
  // The baseline's start, ascent in from the turned em box's right edge.
  return {left + height - ascent, top};
}

quint32 VerticalFont::NominalGlyph(char32_t ch) const {
  hb_codepoint_t nominal = 0;
  if (hbFont_) hb_font_get_nominal_glyph(hbFont_.get(), ch, &nominal);
  return nominal;
}

const VerticalGlyph& LineShapes::Of(char32_t ch, bool singleByte) {
  const char32_t key = singleByte ? ch | 0x80000000u : ch;
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    VerticalGlyph g;
    if (singleByte) {
      g.glyph = font_.NominalGlyph(ch);
      g.turn = GlyphTurn::Clockwise;
    } else {
      g = font_.Shape(ch);
    }
    it = shapes_.emplace(key, g).first;
  }
  return it->second;
}

}  // namespace rxm
