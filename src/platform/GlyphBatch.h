// Body glyphs waiting to be drawn, one glyph run per face and colour, in the order they came within a run.
#pragma once

#include <QGlyphRun>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <vector>

class QPainter;

namespace rxm {

class BodyGlyphs;
struct BodyCell;

class GlyphBatch {
 public:
  // Adds cell drawn with its origin at origin; anything of another run that its ink touches is drawn first,
  // so that overlapping glyphs land in their order.
  void Add(QPainter& painter, const BodyGlyphs& glyphs, const BodyCell& cell, QPointF origin, QRgb color);
  // Whether rect can touch the ink of a pending glyph.
  bool Touches(const QRect& rect) const;
  // Draws everything pending.
  void Flush(QPainter& painter, const BodyGlyphs& glyphs);

 private:
  struct Run {
    int face = 0;
    QRgb color = 0;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    QRect box;  // the union of its glyphs' ink
  };
  struct Ink {
    QRect rect;
    int run;
  };
  // A pending ink listed in one tile of the painted area.
  struct TileEntry {
    int ink;
    int next;  // the tile's next entry, -1 at its end
  };
  static constexpr int kTileShift = 4;  // 16-pixel tiles: a cell's ink lies in a few
  static constexpr int kTileSpan = 64;  // tiles a side; the rest of the plane folds onto them
  // Whether rect touches a pending ink of a run other than run (-1: of any run).
  bool OthersTouch(const QRect& rect, int run) const;
  static int TileOf(int tx, int ty) { return (ty & (kTileSpan - 1)) * kTileSpan + (tx & (kTileSpan - 1)); }

  // Runs keep their storage from one paint to the next; the first used of them are pending.
  std::vector<Run> runs_;
  int used_ = 0;
  int last_ = 0;                        // the run the last glyph went to
  std::vector<Ink> inks_;               // each pending cell's ink and its run
  std::vector<int> tiles_;              // each tile's first entry, -1 for none
  std::vector<TileEntry> tileEntries_;  // the inks by tile
  std::vector<int> usedTiles_;          // tiles with entries, to clear them
  QRect box_;                           // the union of all pending ink
  QGlyphRun run_;                       // what a run is drawn through, pointing into its vectors
};

}  // namespace rxm
