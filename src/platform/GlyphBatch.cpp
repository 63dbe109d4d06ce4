#include "platform/GlyphBatch.h"

#include <QColor>
#include <QPainter>

#include "platform/BodyGlyphs.h"

namespace rxm {

void GlyphBatch::Add(QPainter& painter, const BodyGlyphs& glyphs, const BodyCell& cell, QPointF origin, QRgb color) {
  const QRect ink = cell.ink.translated(origin.toPoint());
  for (int k = 0; k < cell.count; ++k) {
    int r = 0;
    while (r < used_ && (runs_[r].face != cell.face[k] || runs_[r].color != color)) ++r;
    if (OthersTouch(ink, r)) {
      Flush(painter, glyphs);
      r = 0;
    }
    if (r == used_) {
      if (used_ == static_cast<int>(runs_.size())) runs_.emplace_back();
      Run& fresh = runs_[static_cast<std::size_t>(used_++)];
      fresh.face = cell.face[k];
      fresh.color = color;
      fresh.box = QRect();
    }
    Run& run = runs_[static_cast<std::size_t>(r)];
    run.glyphs.push_back(cell.glyph[k]);
    run.positions.push_back(origin + cell.pos[k]);
    if (!ink.isEmpty()) {
      run.box |= ink;
      box_ |= ink;
      inks_.push_back({ink, r});
    }
  }
}

bool GlyphBatch::OthersTouch(const QRect& rect, int run) const {
  if (used_ == 0 || !box_.intersects(rect)) return false;
  for (int r = 0; r < used_; ++r) {
    if (r == run || !runs_[static_cast<std::size_t>(r)].box.intersects(rect)) continue;
    for (const Ink& i : inks_)
      if (i.run == r && i.rect.intersects(rect)) return true;
  }
  return false;
}

bool GlyphBatch::Touches(const QRect& rect) const {
  if (used_ == 0 || !box_.intersects(rect)) return false;
  for (const Ink& i : inks_)
    if (i.rect.intersects(rect)) return true;
  return false;
}

void GlyphBatch::Flush(QPainter& painter, const BodyGlyphs& glyphs) {
  for (int r = 0; r < used_; ++r) {
    Run& run = runs_[static_cast<std::size_t>(r)];
    painter.setPen(QColor(run.color));
    run_.setRawFont(glyphs.Face(run.face));
    run_.setRawData(run.glyphs.data(), run.positions.data(), static_cast<int>(run.glyphs.size()));
    painter.drawGlyphRun(QPointF(), run_);
    run.glyphs.clear();
    run.positions.clear();
  }
  used_ = 0;
  inks_.clear();
  box_ = QRect();
}

}  // namespace rxm
