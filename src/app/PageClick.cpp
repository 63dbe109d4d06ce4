#include "app/PageClick.h"

#include "editor/PageCells.h"
#include "render/PagePainter.h"

namespace rxm {

std::optional<GridPos> GridPositionAt(const Editor& ed, int x, int y) {
  const PageGeometry& g = ed.geometry;
  const int lines = ed.settings.gyouSuu;
  const int cells = ed.settings.ketaSuu;
  // Tables not yet built for these settings hit nothing.
  if (g.ruleX.size() < static_cast<std::size_t>(lines) + 1 || g.ruleY.size() < static_cast<std::size_t>(cells) + 1)
    return std::nullopt;

  std::optional<std::int16_t> line;
  for (int i = 1; i <= lines; ++i) {
    if (g.ruleX[i - 1] <= x && x < g.ruleX[i]) {
      line = static_cast<std::int16_t>(lines - i);  // counted from the right
      break;
    }
  }
  std::optional<std::int16_t> cell;
  for (int n = 1; n <= cells; ++n) {
    if (g.ruleY[n - 1] <= y && y < g.ruleY[n]) {
      cell = static_cast<std::int16_t>(n - 1);
      break;
    }
  }
  // The extra position below the last cell, where a newline of a full line stands.
  const int lastRule = g.ruleY[cells];
  if (!cell && lastRule <= y && y < lastRule + ed.settings.vSpace + g.cellHeight)
    cell = static_cast<std::int16_t>(cells);

  if (!line || !cell) return std::nullopt;
  // The lower half of a line's last cell holds the cells hung below it: a click there goes onto the first.
  if (*cell == cells - 1 && HungCellCount(ed, *line) > 0 && y >= (g.ruleY[cells - 1] + g.ruleY[cells]) / 2)
    cell = static_cast<std::int16_t>(cells);
  return GridPos{*line, *cell};
}

void ClickPage(Editor& ed, int x, int y) {
  if (const std::optional<GridPos> at = GridPositionAt(ed, x, y)) {
    ed.state.caretLine = at->line;
    ed.state.caretCell = at->cell;
    ed.view().MoveEditCaret();
    ShowCaretPosition(ed);
    ed.view().PlaceImeWindow();
  }
  RepaintPage(ed, false);
}

}  // namespace rxm
