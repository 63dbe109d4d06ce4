#include "platform/PaperSurface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPen>

#include "core/Cp932.h"
#include "core/TextBuffer.h"
#include "platform/QtSurface.h"

namespace rxm {

PaperSurface::PaperSurface(QPainter& painter, const VerticalFont& vertical, const QFont& horizontal, int fontHeight)
    : painter_(painter),
      vertical_(vertical),
      horizontal_(horizontal),
      ascent_(QFontMetrics(horizontal, painter.device()).ascent()),
      h_(fontHeight),
      shapes_(vertical) {}

void PaperSurface::FillRect(const PixelRect& rect, ColorValue color) {
  painter_.fillRect(ToQRect(rect), ToQColor(color));
}

void PaperSurface::InvertRect(const PixelRect& rect) {
  painter_.save();
  painter_.setCompositionMode(QPainter::CompositionMode_Difference);
  painter_.fillRect(ToQRect(rect), Qt::white);
  painter_.restore();
}

void PaperSurface::Polyline(std::span<const PixelPoint> points, ColorValue color) {
  // A printer's pixel is tiny: the ruled lines are drawn a little wider so they show on paper. The pen is
  // left set, so a page's grid sets it once.
  QPen pen(ToQColor(color), std::max(1, h_ / 24));
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  for (std::size_t n = 1; n < points.size(); ++n) {
    painter_.drawLine(points[n - 1].x, points[n - 1].y, points[n].x, points[n].y);
  }
}

void PaperSurface::DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                            ColorValue background) {
  const QColor c = ToQColor(color);
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(cp932[i]);
    const bool pair = IsLeadByte(b) && i + 1 < cp932.size();
    char32_t ch = pair ? Cp932CharToUnicode(b, static_cast<std::uint8_t>(cp932[i + 1])) : Cp932ByteToUnicode(b);
    if (ch < 0x20 || ch == 0x7F || ch == kReplacementChar) ch = U' ';
    const int along = pair ? h_ : h_ / 2;  // the box's extent along the line
    if (opaque) painter_.fillRect(QRect(x, y, along, h_), ToQColor(background));
    if (font == FontRole::Body) {
      painter_.setFont(horizontal_);
      painter_.setPen(c);
      painter_.drawText(QPoint(x, y + ascent_), QString::fromUcs4(&ch, 1));
    } else {
      // The box seen from the sheet turned a quarter turn clockwise: there its text is upright. In that
      // turned frame, canvas (x, y) is (-y, x); the box's top left is (-(y + h), x).
      // Spaces leave no ink.
      if (ch == U' ' || ch == U'\u3000') {
        x += along;
        if (pair) ++i;
        continue;
      }
      const VerticalGlyph& shape = shapes_.Of(ch, !pair);
      if (shape.turn == GlyphTurn::Upright) {
        Pending& run = upright_[c.rgba()];
        run.glyphs.push_back(shape.glyph);
        run.positions.push_back(vertical_.UprightOrigin(QRectF(-(y + h_), x, h_, h_), shape));
      } else {
        // Turned clockwise in the turned frame is upright on the canvas: the local origin (u, v) is the
        // canvas's (x + v, y + h - u).
        const QPointF o = vertical_.TurnedOrigin(QRectF(0, 0, h_, along), shape.glyph);
        Pending& run = level_[c.rgba()];
        run.glyphs.push_back(shape.glyph);
        run.positions.push_back(QPointF(x + o.y(), y + h_ - o.x()));
      }
    }
    x += along;
    if (pair) ++i;
  }
}

void PaperSurface::DrawRuns(std::unordered_map<QRgb, Pending>& runs) {
  for (auto& [rgba, run] : runs) {
    QGlyphRun glyphs;
    glyphs.setRawFont(vertical_.Face());
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    painter_.setPen(QColor::fromRgba(rgba));
    painter_.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  runs.clear();
}

void PaperSurface::Flush() {
  DrawRuns(level_);
  if (upright_.empty()) return;
  painter_.save();
  painter_.rotate(-90);
  DrawRuns(upright_);
  painter_.restore();
}

void PaperSurface::SetClip(const PixelRect& rect) { painter_.setClipRect(ToQRect(rect)); }

}  // namespace rxm
