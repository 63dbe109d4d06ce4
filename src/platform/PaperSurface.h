// The print job's page surface on a QPainter: the sideways canvas of the printer, the vertical face turned.
#pragma once

#include <QFont>
#include <QPainter>

#include "core/Surface.h"
#include "platform/VerticalFont.h"

namespace rxm {

class PaperSurface : public Surface {
 public:
  // Draws through painter (already set to the canvas's coordinates) with vertical for FontRole::Vertical and
  // horizontal for FontRole::Body, character boxes fontHeight pixels; all of them must outlive the surface.
  PaperSurface(QPainter& painter, const VerticalFont& vertical, const QFont& horizontal, int fontHeight);

  void FillRect(const PixelRect& rect, ColorValue color) override;
  void InvertRect(const PixelRect& rect) override;
  void Polyline(std::span<const PixelPoint> points, ColorValue color) override;
  void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                ColorValue background) override;
  // Paper has no glyph caches.
  void CopyGlyph(GlyphCache, int, PixelPoint) override {}
  void SetClip(const PixelRect& rect) override;

 private:
  QPainter& painter_;
  const VerticalFont& vertical_;
  QFont horizontal_;
  int ascent_;  // the horizontal face's baseline below the top of its box
  int h_;       // the character box's side
};

}  // namespace rxm
