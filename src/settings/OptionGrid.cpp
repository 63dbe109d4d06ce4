/*
 * Keeps each count and its spacing within what the screen can show together: cells against its
 * height, lines against its width. A setter clamps its own bar first and then derives the
 * partner's maximum from the clamped value, leaving its own maximum alone. RecomputeMaxima derives
 * the limits in both directions.
 */
#include "settings/OptionGrid.h"

#include <algorithm>

#include "core/PageState.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

std::int16_t To16(int v) { return static_cast<std::int16_t>(v); }

// std::clamp needs minimum <= maximum, which holds because each maximum set here comes from
// UsableMaximum.
void Clamp(GridBar& bar) { bar.value = std::clamp(bar.value, bar.minimum, bar.maximum); }

void CellSpacingMaximum(OptionGrid& g, const GridContext& c) {
  g.cellSpacing.maximum =
      UsableMaximum(MaxVSpaceFor(c.screen.height, c.font.height, To16(g.cells.value), kScrollBarHeight),
                    g.cellSpacing.minimum, kMaxSpacing);
  Clamp(g.cellSpacing);
}

void CellsMaximum(OptionGrid& g, const GridContext& c) {
  g.cells.maximum =
      UsableMaximum(MaxKetaSuuFor(c.screen.height, c.font.height, To16(g.cellSpacing.value), kScrollBarHeight),
                    g.cells.minimum, kMaxKetaSuu);
  Clamp(g.cells);
}

void LineSpacingMaximum(OptionGrid& g, const GridContext& c) {
  g.lineSpacing.maximum = UsableMaximum(MaxHSpaceFor(c.screen.width, c.font.width, To16(g.lines.value)),
                                        g.lineSpacing.minimum, kMaxSpacing);
  Clamp(g.lineSpacing);
}

void LinesMaximum(OptionGrid& g, const GridContext& c) {
  g.lines.maximum = UsableMaximum(MaxGyouSuuFor(c.screen.width, c.font.width, To16(g.lineSpacing.value)),
                                  g.lines.minimum, kMaxGyouSuu);
  Clamp(g.lines);
}

}  // namespace

// With a range of 1 to 50, value 1 stands at position 50 and value 50 at 1; the same sum undoes
// itself in the function below.
int ReversedPosition(const GridBar& bar) { return bar.maximum + bar.minimum - bar.value; }

int ValueOfReversedPosition(const GridBar& bar, int position) { return bar.maximum + bar.minimum - position; }

// A computed -3 with minimum 10 gives 10. The ceiling must not lie below the minimum.
int UsableMaximum(int computed, int minimum, int ceiling) { return std::clamp(computed, minimum, ceiling); }

void SetCells(OptionGrid& grid, int value, const GridContext& ctx) {
  grid.cells.value = value;
  Clamp(grid.cells);
  CellSpacingMaximum(grid, ctx);
}

void SetCellSpacing(OptionGrid& grid, int value, const GridContext& ctx) {
  grid.cellSpacing.value = value;
  Clamp(grid.cellSpacing);
  CellsMaximum(grid, ctx);
}

void SetLines(OptionGrid& grid, int value, const GridContext& ctx) {
  grid.lines.value = value;
  Clamp(grid.lines);
  LineSpacingMaximum(grid, ctx);
}

void SetLineSpacing(OptionGrid& grid, int value, const GridContext& ctx) {
  grid.lineSpacing.value = value;
  Clamp(grid.lineSpacing);
  LinesMaximum(grid, ctx);
}

void RecomputeMaxima(OptionGrid& grid, const GridContext& ctx) {
  // Each from the other's value as it stands; the font check has made sure those fit the new font.
  CellsMaximum(grid, ctx);
  LinesMaximum(grid, ctx);
  // Follows the two counts, so a count just clamped is the one its spacing limit is computed from.
  CellSpacingMaximum(grid, ctx);
  LineSpacingMaximum(grid, ctx);
}

}  // namespace rxm
