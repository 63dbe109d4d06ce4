// The print job's page surface on a QPainter: the sideways canvas of the printer, the vertical face turned.
#pragma once

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRgb>

#include <unordered_map>
#include <vector>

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

  // Draws the upright glyphs gathered so far; before the page ends.
  void Flush();

 private:
  // Glyphs of one colour drawn as one run: a run per character would
  // make every page of a long text cost as much as its characters' setup.
  struct Pending {
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  void DrawRuns(std::unordered_map<QRgb, Pending>& runs);

  QPainter& painter_;
  const VerticalFont& vertical_;
  QFont horizontal_;
  int ascent_;                                          // the horizontal face's baseline below the top of its box
  int h_;                                               // the character box's side
  LineShapes shapes_;                                   // each character shaped once
  std::unordered_map<QRgb, Pending> upright_;           // glyphs upright in the turned frame, by colour
  std::unordered_map<QRgb, Pending> level_;             // glyphs upright on the canvas (turned in the line), by colour
};

}  // namespace rxm
