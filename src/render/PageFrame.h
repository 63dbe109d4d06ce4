// Where a page's cells and ruled lines go on a surface: built from the screen's geometry, or the paper's.
#pragma once

#include <cstdint>
#include <span>

#include "core/Pixels.h"

namespace rxm {

struct Editor;

// Borrows its tables from the geometry it was built from; build it again after the geometry changes.
struct PageFrame {
  std::span<const std::int16_t> charX;  // left edge of line j's character boxes (0 = rightmost), GyouSuu entries
  std::span<const std::int16_t> charY;  // top edge of cell k's character box, KetaSuu + 1 entries
  std::span<const std::int16_t> ruleX;  // e-th vertical rule from the left, GyouSuu + 1 entries
  std::span<const std::int16_t> ruleY;  // k-th horizontal rule from the top, KetaSuu + 2 entries
  int cellWidth = 0;                    // a character box's width
  int cellHeight = 0;                   // and height
  int lowerHalf = 0;                    // how far below a box's top its lower half-width character starts
  int lines = 0;                        // GyouSuu: lines of the page
  int cells = 0;                        // KetaSuu: cells of a line

  // The character tables / the rule tables have been built for this grid.
  bool HasCharTables() const;
  bool HasRuleTables() const;
  // (j, k) is a grid position, the one below the last cell (k = KetaSuu) included.
  bool OnGrid(int j, int k) const { return j >= 0 && j < lines && k >= 0 && k <= cells; }
  // The top left of the character box of (j, k); HasCharTables and OnGrid must hold.
  PixelPoint CharBox(int j, int k) const { return {charX[j], charY[k]}; }
  // The ruled box of (j, k), its right and bottom on the rules; empty off the grid or without rule tables.
  PixelRect RuledBox(int j, int k) const;
  // Where a cell hung below line j is marked: the lower half of the line's last ruled box.
  PixelRect HungBox(int j) const;
  // The box a laid cell is marked and inverted in: the ruled box of its place, HungBox for a hung cell
  // (hung: a cell the layout put from KetaSuu on that is no newline), the place below the last cell for a
  // newline pulled up behind hung cells.
  PixelRect LaidBox(int j, int k, bool hung) const;
};

// The screen's frame: ed.geometry's tables for the grid of ed.settings.
PageFrame ScreenFrame(const Editor& ed);

}  // namespace rxm
