#include "platform/PaperSurface.h"

#include <QFontMetrics>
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
      h_(fontHeight) {}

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
  // A printer's pixel is tiny: the ruled lines are drawn a little wider so they show on paper.
  QPen pen(ToQColor(color), std::max(1, h_ / 24));
  pen.setCapStyle(Qt::FlatCap);
  painter_.save();
  painter_.setPen(pen);
  for (std::size_t n = 1; n < points.size(); ++n) {
    painter_.drawLine(points[n - 1].x, points[n - 1].y, points[n].x, points[n].y);
  }
  painter_.restore();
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
      // The box seen from the sheet turned a quarter turn clockwise: there its text is upright.
      painter_.save();
      painter_.translate(x, y + h_);
      painter_.rotate(-90);
      if (pair) {
        vertical_.Draw(painter_, QRectF(0, 0, h_, h_), ch, c);
      } else {
        vertical_.DrawSideways(painter_, QRectF(0, 0, h_, along), ch, c);
      }
      painter_.restore();
    }
    x += along;
    if (pair) ++i;
  }
}

void PaperSurface::SetClip(const PixelRect& rect) { painter_.setClipRect(ToQRect(rect)); }

}  // namespace rxm
