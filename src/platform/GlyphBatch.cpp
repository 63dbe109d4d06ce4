/*
 * Sorts glyphs into runs by face and colour so that each run is drawn with one call. This changes
 * the drawing order between runs, which shows only where their inks overlap, so Add looks for such
 * an overlap and flushes before it would arise. The tile lists keep that search local, and Flush
 * empties all pending state but keeps the storage.
 */
#include "platform/GlyphBatch.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

#include "platform/BodyGlyphs.h"

namespace rxm {

void GlyphBatch::Add(QPainter& painter, const BodyGlyphs& glyphs, const BodyCell& cell, QPointF origin, QRgb color) {
  const QRect ink = cell.ink.translated(origin.toPoint());
  for (int k = 0; k < cell.count; ++k) {
    int r = last_;  // most glyphs go where the one before went
    if (r >= used_ || runs_[r].face != cell.face[k] || runs_[r].color != color) {
      r = 0;
      while (r < used_ && (runs_[r].face != cell.face[k] || runs_[r].color != color)) ++r;
    }
    // Here r may equal used_, a run not yet begun, and then every pending run counts as another. A
    // cell with ink and two faces flushes between them, as both glyphs carry the whole cell's ink.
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
    last_ = r;
    Run& run = runs_[static_cast<std::size_t>(r)];
    run.glyphs.push_back(cell.glyph[k]);
    run.positions.push_back(origin + cell.pos[k]);
    if (!ink.isEmpty()) {
      run.box |= ink;
      box_ |= ink;
      inks_.push_back({ink, r});
      if (tiles_.empty()) tiles_.assign(kTileSpan * kTileSpan, -1);
      // The clamp visits each folded column once at most: 64 tiles of 16 pixels span 1024, and
      // wider ink would list itself twice.
      const int x0 = ink.left() >> kTileShift, x1 = std::min(ink.right() >> kTileShift, x0 + kTileSpan - 1);
      const int y0 = ink.top() >> kTileShift, y1 = std::min(ink.bottom() >> kTileShift, y0 + kTileSpan - 1);
      for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
          int& head = tiles_[static_cast<std::size_t>(TileOf(tx, ty))];
          if (head < 0) usedTiles_.push_back(TileOf(tx, ty));
          tileEntries_.push_back({static_cast<int>(inks_.size() - 1), head});
          head = static_cast<int>(tileEntries_.size() - 1);
        }
      }
    }
  }
}

bool GlyphBatch::OthersTouch(const QRect& rect, int run) const {
  if (used_ == 0 || !box_.intersects(rect)) return false;
  int other = 0;
  while (other < used_ && (other == run || !runs_[static_cast<std::size_t>(other)].box.intersects(rect))) ++other;
  if (other == used_) return false;
  // Clipping to box_ only shortens the walk. The exact test below is still needed because tiles
  // fold: ink at x = 1030 lies in column 64, which shares its list with column 0.
  const QRect r = rect & box_;
  // Only the tiles under rect can hold an ink that touches it.
  const int x0 = r.left() >> kTileShift, x1 = std::min(r.right() >> kTileShift, x0 + kTileSpan - 1);
  const int y0 = r.top() >> kTileShift, y1 = std::min(r.bottom() >> kTileShift, y0 + kTileSpan - 1);
  for (int ty = y0; ty <= y1; ++ty) {
    for (int tx = x0; tx <= x1; ++tx) {
      for (int e = tiles_[static_cast<std::size_t>(TileOf(tx, ty))]; e >= 0;
           e = tileEntries_[static_cast<std::size_t>(e)].next) {
        const Ink& i = inks_[static_cast<std::size_t>(tileEntries_[static_cast<std::size_t>(e)].ink)];
        if (i.run != run && i.rect.intersects(rect)) return true;
      }
    }
  }
  return false;
}

bool GlyphBatch::Touches(const QRect& rect) const { return OthersTouch(rect, -1); }

void GlyphBatch::Flush(QPainter& painter, const BodyGlyphs& glyphs) {
  for (int r = 0; r < used_; ++r) {
    Run& run = runs_[static_cast<std::size_t>(r)];
    painter.setPen(QColor(run.color));
    run_.setRawFont(glyphs.Face(run.face));
    // setRawData copies nothing, so the vectors may be cleared only after the run is drawn.
    run_.setRawData(run.glyphs.data(), run.positions.data(), static_cast<int>(run.glyphs.size()));
    painter.drawGlyphRun(QPointF(), run_);
    run.glyphs.clear();
    run.positions.clear();
  }
  used_ = 0;
  last_ = 0;
  inks_.clear();
  // Resets just the tiles in use instead of all 4096.
  for (const int t : usedTiles_) tiles_[static_cast<std::size_t>(t)] = -1;
  usedTiles_.clear();
  tileEntries_.clear();
  box_ = QRect();
}

}  // namespace rxm
