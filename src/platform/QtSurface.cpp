/*
 * Paints text, rules, fills and cached glyph images through one QPainter, holding back body text
 * so that it can go out in runs. DrawText adds body glyphs to a batch where it can; the other
 * drawing calls paint at once. Because the batch reaches the painter late, a call that may overlap
 * gathered text has to flush it first, or older text would land on top of newer drawing. The batch
 * is borrowed from the BodyGlyphs object for the surface's lifetime, and without one each string
 * is painted directly.
 */
#include "platform/QtSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/BodyGlyphs.h"
#include "platform/DrawnChars.h"
#include "platform/GlyphBatch.h"
#include "platform/QtGlyphCaches.h"
#include "platform/VerticalFont.h"
#include "render/Palette.h"

namespace rxm {
namespace {

// The characters as one string.
QString ToQString(const std::vector<DrawnChar>& chars) {
  // A character beyond U+FFFF becomes a surrogate pair, so the string can be longer than the list.
  QString s;
  for (const DrawnChar& c : chars) s += QString::fromUcs4(&c.ch, 1);
  return s;
}

}  // namespace

QColor ToQColor(ColorValue value) { return QColor(ToQRgb(value)); }

QRgb ToQRgb(ColorValue value) {
  const Rgb c = ResolveColor(value);
  return qRgb(c.r, c.g, c.b);
}

// The batch is taken from glyphs and goes back in the destructor, so glyphs null also means batch_
// null, which the other methods test.
QtSurface::QtSurface(QPainter& painter, const QFont& body, const VerticalFont* vertical, const QtGlyphCaches* caches,
                     const BodyGlyphs* glyphs)
    : painter_(painter),
      body_(body),
      bodyAscent_(QFontMetrics(body).ascent()),
      bodyHeight_(QFontMetrics(body).height()),
      vertical_(vertical),
      caches_(caches),
      glyphs_(glyphs),
      batch_(glyphs ? glyphs->TakeBatch() : nullptr) {}

// The flush must come before the move, which leaves batch_ empty, and it needs the painter still
// active.
QtSurface::~QtSurface() {
  if (!batch_) return;
  Flush();
  glyphs_->ReturnBatch(std::move(batch_));
}

void QtSurface::Flush() {
  if (batch_) batch_->Flush(painter_, *glyphs_);
}

// Text that rect does not touch stays gathered, since the order of painting shows only where
// things overlap.
void QtSurface::FlushUnder(const QRect& rect) {
  if (batch_ && batch_->Touches(rect)) batch_->Flush(painter_, *glyphs_);
}

void QtSurface::FillRect(const PixelRect& rect, ColorValue color) {
  FlushUnder(ToQRect(rect));
  painter_.fillRect(ToQRect(rect), ToQColor(color));
}

// Inverting the same rectangle twice restores it: a channel of 200 becomes 55, then 200 again. The
// save and restore keep the difference mode from reaching later drawing.
void QtSurface::InvertRect(const PixelRect& rect) {
  FlushUnder(ToQRect(rect));
  painter_.save();
  // White minus each channel, alpha kept: the raster engine's image formats all allow it.
  painter_.setCompositionMode(QPainter::CompositionMode_Difference);
  painter_.fillRect(ToQRect(rect), Qt::white);
  painter_.restore();
}

void QtSurface::Polyline(std::span<const PixelPoint> points, ColorValue color) {
  if (batch_ && !points.empty()) {
    // Each point counts as a 1 by 1 rectangle, because uniting with an empty QRect would leave the
    // point out of the bounds.
    QRect bounds(points[0].x, points[0].y, 1, 1);
    for (const PixelPoint& p : points) bounds |= QRect(p.x, p.y, 1, 1);
    FlushUnder(bounds);
  }
  const QColor c = ToQColor(color);
  for (std::size_t n = 1; n < points.size(); ++n) {
    const PixelPoint a = points[n - 1];
    const PixelPoint b = points[n];
    // Straight lines are filled pixel spans, so exactly the pixels from a up to b (not b) are painted.
    if (a.y == b.y) {
      if (a.x < b.x) painter_.fillRect(QRect(a.x, a.y, b.x - a.x, 1), c);
      // Running leftwards, a is still painted and b is not: from x 5 to x 2 the fill starts at 3
      // and is 3 wide, covering 3, 4 and 5.
      if (a.x > b.x) painter_.fillRect(QRect(b.x + 1, a.y, a.x - b.x, 1), c);
    } else if (a.x == b.x) {
      if (a.y < b.y) painter_.fillRect(QRect(a.x, a.y, 1, b.y - a.y), c);
      if (a.y > b.y) painter_.fillRect(QRect(a.x, b.y + 1, 1, a.y - b.y), c);
    } else {
      painter_.save();
      painter_.setRenderHint(QPainter::Antialiasing, false);
      QPen pen(c, 1);
      pen.setCapStyle(Qt::FlatCap);  // the end point stays unpainted
      painter_.setPen(pen);
      painter_.drawLine(a.x, a.y, b.x, b.y);
      painter_.restore();
    }
  }
}

// Tries the cheapest route first: a single cell found by its code, then a composed string, then
// direct drawing. y is the top of the character box, while glyphs are placed by their baseline,
// hence the added ascent.
void QtSurface::DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                         ColorValue background) {
  if (batch_ && font == FontRole::Body) {
    if (!opaque) {
      const int code = BodyGlyphs::CodeOf(cp932);
      if (const BodyCell* cell = code >= 0 ? glyphs_->Find(code) : nullptr) {
        batch_->Add(painter_, *glyphs_, *cell, QPointF(x, y + bodyAscent_), ToQRgb(color));
        return;
      }
    }
    // DrawComposed refuses before it has painted or gathered anything, so falling through cannot
    // draw the text twice.
    if (DrawComposed(x, y, cp932, color, opaque, background)) return;
  }
  // Text drawn by itself can reach anywhere along its line.
  if (batch_) Flush();
  const QColor bg = ToQColor(background);
  if (font == FontRole::Body) {
    DrawBody(x, y, cp932, ToQColor(color), opaque ? &bg : nullptr);
  } else {
    DrawVertical(x, y, cp932, ToQColor(color), opaque ? &bg : nullptr);
  }
}

bool QtSurface::DrawComposed(int x, int y, std::string_view cp932, ColorValue color, bool opaque,
                             ColorValue background) {
  PlacedCell placed[BodyGlyphs::kMaxPlaced];
  int width = 0;
  const int n = glyphs_->Compose(cp932, placed, &width);
  if (n < 0) return false;
  // The background is painted now but the glyphs only later, so older text under the box must go
  // out first and the new glyphs may be added only after the fill.
  if (opaque) {
    const QRect box(x, y, width, bodyHeight_);
    FlushUnder(box);
    painter_.fillRect(box, ToQColor(background));
  }
  const QRgb rgb = ToQRgb(color);
  for (int k = 0; k < n; ++k)
    batch_->Add(painter_, *glyphs_, *placed[k].cell, QPointF(x + placed[k].x, y + bodyAscent_), rgb);
  return true;
}

void QtSurface::DrawBody(int x, int y, std::string_view cp932, const QColor& color, const QColor* background) {
  const QString text = ToQString(DrawnChars(cp932));
  painter_.setFont(body_);
  if (background) {
    painter_.fillRect(QRect(x, y, QFontMetrics(body_).horizontalAdvance(text), bodyHeight_), *background);
  }
  painter_.setPen(color);
  painter_.drawText(QPoint(x, y + bodyAscent_), text);
}

// Stacks the characters downwards from y, with single-byte ones on their side in half a cell. With
// h 16, a double-byte character followed by a single-byte one takes rows 0 to 15 and then 16 to 23
// below y.
void QtSurface::DrawVertical(int x, int y, std::string_view cp932, const QColor& color, const QColor* background) {
  if (!vertical_) return;
  const int w = vertical_->VertGlyphWidth();
  const int h = vertical_->VertGlyphHeight();
  for (const DrawnChar& c : DrawnChars(cp932)) {
    const QRect box(x, y, w, c.singleByte ? h / 2 : h);
    if (background) painter_.fillRect(box, *background);
    if (c.singleByte) {
      vertical_->DrawSideways(painter_, box, c.ch, color);
    } else {
      vertical_->Draw(painter_, box, c.ch, color);
    }
    y += box.height();
  }
}

void QtSurface::CopyGlyph(GlyphCache cache, int slot, PixelPoint dest) {
  if (!caches_) return;
  const QImage* image = caches_->Image(cache);
  if (!image) return;
  const QRect source = caches_->SlotRect(cache, slot);
  if (source.isEmpty()) return;
  FlushUnder(QRect(QPoint(dest.x, dest.y), source.size()));
  const qreal ratio = image->devicePixelRatio();
  // The slot is in logical units but drawImage takes its source in image pixels. At ratio 2, a 16
  // by 16 slot at x 32 is read as 32 by 32 pixels from x 64 and still drawn 16 by 16.
  const QRectF pixels(source.x() * ratio, source.y() * ratio, source.width() * ratio, source.height() * ratio);
  painter_.drawImage(QRectF(QPointF(dest.x, dest.y), QSizeF(source.size())), *image, pixels);
}

void QtSurface::FillRuled(const PixelRect& rect, ColorValue background, std::span<const std::int16_t> xs, int top,
                          int bottom, ColorValue rule) {
  const auto inside = [&](int x) { return rect.left <= x && x < rect.right; };
  // The ruled rows are where top to bottom overlaps rect. For rect rows 20 to 60 and lines from 0
  // to 50, rows 20 to 50 come from the strip, 50 to 60 get plain background, and 0 to 20 are left
  // to the last loop.
  const int y0 = std::max(top, rect.top), y1 = std::min(bottom, rect.bottom);
  // A tall one-pixel fill costs a span per row; a few short rows are cheaper filled than copied.
  if (!caches_ || std::none_of(xs.begin(), xs.end(), inside) || y1 - y0 < QtGlyphCaches::kRuleStripRows ||
      !CopiesExactly()) {
    Surface::FillRuled(rect, background, xs, top, bottom, rule);
    return;
  }
  const QRect area = ToQRect(rect);
  FlushUnder(area);
  const QColor bg = ToQColor(background);
  if (rect.top < y0) painter_.fillRect(QRect(area.left(), rect.top, area.width(), y0 - rect.top), bg);
  if (y1 < rect.bottom) painter_.fillRect(QRect(area.left(), y1, area.width(), rect.bottom - y1), bg);
  // One strip as wide as the page serves every rectangle of a paint: a strip per rectangle was made again
  // for each of them.
  const int width = std::max(rect.right, painter_.device() ? painter_.device()->width() : rect.right);
  // Source and destination share the same x, so the strip's columns must match the page's; a
  // negative left edge has no column in the strip.
  const int from = std::max(rect.left, 0);
  const QImage& strip = caches_->RuleStrip(0, width, bg, xs, ToQColor(rule));
  // The last copy is cut to the rows left: with a strip of 64 rows, 150 rows are copied as 64, 64
  // and 22.
  for (int y = y0; y < y1; y += strip.height()) {
    painter_.drawImage(QPoint(from, y), strip, QRect(from, 0, rect.right - from, std::min(strip.height(), y1 - y)));
  }
  // The lines' parts above and below rect, where a clip wider than rect lets them show.
  if (area.contains(painter_.clipBoundingRect().toAlignedRect())) return;
  const QColor c = ToQColor(rule);
  for (const std::int16_t x : xs) {
    if (!inside(x)) continue;
    if (top < y0) painter_.fillRect(QRect(x, top, 1, y0 - top), c);
    if (y1 < bottom) painter_.fillRect(QRect(x, y1, 1, bottom - y1), c);
  }
}

// A false answer only sends FillRuled to the base class's way of drawing, so a doubtful case
// should answer false.
bool QtSurface::CopiesExactly() const {
  const QPaintEngine* engine = painter_.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  const QPaintDevice* device = engine->paintDevice();
  // This test is what makes the cast to QImage below valid.
  if (!device || device->devType() != QInternal::Image) return false;
  // The strip is RGB32: both formats take its pixels as they are.
  const QImage::Format format = static_cast<const QImage*>(device)->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  if (device->devicePixelRatio() != 1 || painter_.device()->devicePixelRatio() != 1) return false;
  const QTransform t = painter_.deviceTransform();  // with the offset of a widget painted into its window
  // A fractional offset would put the strip's pixels between device pixels, and scaling or
  // rotation would resample them.
  if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy())) return false;
  return painter_.compositionMode() == QPainter::CompositionMode_SourceOver && painter_.opacity() == 1.0 &&
         !painter_.testRenderHint(QPainter::Antialiasing);
}

void QtSurface::SetClip(const PixelRect& rect) {
  // What is gathered was drawn inside the clip of its time.
  Flush();
  // This replaces the previous clip instead of intersecting with it, so a later call can widen the
  // area again.
  painter_.setClipRect(ToQRect(rect));
}

}  // namespace rxm
