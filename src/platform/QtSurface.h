// The drawing port on a QPainter: the window in the paint event, a glyph cache image, a scratch image.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

#include <memory>

#include "core/Surface.h"

namespace rxm {

class BodyGlyphs;
class GlyphBatch;
class QtGlyphCaches;
class VerticalFont;

// A colour value (RGB or palette-relative) as Qt takes it.
QColor ToQColor(ColorValue value);
QRgb ToQRgb(ColorValue value);

inline QRect ToQRect(const PixelRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline PixelRect ToPixelRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

class QtSurface : public Surface {
 public:
  // Draws through painter with body and its vertical forms (null: vertical text is not drawn), copying
  // from caches (null: no glyph is copied). With glyphs, the glyph ids of body, one-cell body text is
  // gathered into glyph runs (null: each string is drawn by itself). All of them must outlive the surface.
  QtSurface(QPainter& painter, const QFont& body, const VerticalFont* vertical, const QtGlyphCaches* caches,
            const BodyGlyphs* glyphs = nullptr);
  // Flushes.
  ~QtSurface() override;
  QtSurface(const QtSurface&) = delete;
  QtSurface& operator=(const QtSurface&) = delete;

  // Puts all gathered text on the painter: whatever the painter draws next lands above it.
  void Flush();

  void FillRect(const PixelRect& rect, ColorValue color) override;
  void InvertRect(const PixelRect& rect) override;
  void Polyline(std::span<const PixelPoint> points, ColorValue color) override;
  void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                ColorValue background) override;
  void CopyGlyph(GlyphCache cache, int slot, PixelPoint dest) override;
  void SetClip(const PixelRect& rect) override;
  // The lines' rows are copied from a strip of the caches, where that lands on the same pixels.
  void FillRuled(const PixelRect& rect, ColorValue background, std::span<const std::int16_t> xs, int top, int bottom,
                 ColorValue rule) override;

 private:
  // Whether an image drawn at a whole pixel lands pixel for pixel on the device, each exactly as a fill of
  // its colour would have painted it.
  bool CopiesExactly() const;
  // Body text as glyphs gathered with the rest, where that draws exactly what drawText would; false otherwise.
  bool DrawComposed(int x, int y, std::string_view cp932, ColorValue color, bool opaque, ColorValue background);
  // The two text routes; background is null for transparent text.
  void DrawBody(int x, int y, std::string_view cp932, const QColor& color, const QColor* background);
  void DrawVertical(int x, int y, std::string_view cp932, const QColor& color, const QColor* background);
  // Draws the gathered text first when rect can touch it, so that what is drawn over it stays on top.
  void FlushUnder(const QRect& rect);

  QPainter& painter_;                  // what everything is drawn with
  QFont body_;                         // FontRole::Body
  int bodyAscent_;                     // the baseline's distance from the top of a body character box
  int bodyHeight_;                     // the body font's line height
  const VerticalFont* vertical_;       // FontRole::Vertical, null for none
  const QtGlyphCaches* caches_;        // what CopyGlyph copies from, null for none
  const BodyGlyphs* glyphs_;           // body's glyph ids, null when body text is drawn string by string
  std::unique_ptr<GlyphBatch> batch_;  // the gathered body text, null when not gathering
};

}  // namespace rxm
