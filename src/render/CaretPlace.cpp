#include "render/CaretPlace.h"

#include <algorithm>

#include "layout/Hanging.h"

namespace rxm {
namespace {

// The character and rule tables have been built for the current settings.
bool HasTables(const Editor& ed) {
  const PageGeometry& g = ed.geometry;
  const std::size_t lines = ed.settings.gyouSuu;
  const std::size_t cells = ed.settings.ketaSuu;
  return g.charX.size() == lines && g.charY.size() == cells + 1 && g.ruleX.size() == lines + 1;
}

// (line, cell) is a grid position of the page, the position below the last cell included.
bool OnPage(const Editor& ed, int line, int cell) {
  return line >= 0 && line < ed.settings.gyouSuu && cell >= 0 && cell <= ed.settings.ketaSuu;
}

// LineCells[line], 0 off the table.
int LineCellCountOf(const Editor& ed, int line) {
  const std::vector<std::int16_t>& counts = ed.page.lineCells;
  return static_cast<std::size_t>(line) < counts.size() ? counts[static_cast<std::size_t>(line)] : 0;
}

}  // namespace

bool CaretOnHungCell(const Editor& ed) {
  const int line = ed.state.caretLine;
  const int cell = ed.state.caretCell;
  const int cells = ed.settings.ketaSuu;
  if (cell < cells || cells <= 0 || line < 0 || cell >= LineCellCountOf(ed, line)) return false;
  TextPos pos = ed.page.pageStart + cell;
  for (int j = 0; j < line; ++j) pos += LineCellCountOf(ed, j);
  return pos <= ed.state.lastPos && !ed.text.IsNewline(pos);
}

PixelRect CaretBox(const Editor& ed) {
  const int line = ed.state.caretLine;
  int cell = ed.state.caretCell;
  const int cells = ed.settings.ketaSuu;
  const PageGeometry& g = ed.geometry;
  if (!HasTables(ed)) return {};
  // On a cell hung below the line the caret stands where that cell is drawn, in the last cell's lower
  // half; on a newline behind hung cells, below the last cell as on any newline pulled up.
  if (CaretOnHungCell(ed)) {
    const int top = g.charY[cells - 1] + HungDrop(g.cellHeight);
    return {g.charX[line], top, g.charX[line] + g.cellWidth, top + g.cellHeight};
  }
  if (cell > cells && line >= 0 && line < ed.settings.gyouSuu && cell < LineCellCountOf(ed, line)) cell = cells;
  if (!OnPage(ed, line, cell)) return {};
  return {g.charX[line], g.charY[cell], g.charX[line] + g.cellWidth, g.charY[cell] + g.cellHeight};
}

std::vector<GridCell> PreeditCells(const Editor& ed, int count) {
  std::vector<GridCell> out;
  int line = ed.state.caretLine;
  // From a cell hung below the line the string starts below its last cell, where the text goes on.
  int cell = std::min<int>(ed.state.caretCell, ed.settings.ketaSuu);
  if (!OnPage(ed, line, cell)) return out;
  for (int i = 0; i < count && line < ed.settings.gyouSuu; ++i) {
    out.push_back({line, cell});
    if (cell + 1 < ed.settings.ketaSuu) {
      ++cell;
    } else {
      ++line;
      cell = 0;
    }
  }
  return out;
}

PixelRect CandidateAnchorRect(const Editor& ed, int count, const CandidateWindow& window) {
  const PageGeometry& g = ed.geometry;
  const std::vector<GridCell> cells = PreeditCells(ed, std::max(count, 1));
  const int height = std::max<int>(g.cellHeight, 1);
  const int width = std::max<int>(g.cellWidth, 1);
  if (!HasTables(ed) || cells.empty()) return {0, 0, width, height};
  const int lines = ed.settings.gyouSuu;
  const int top = g.charY[static_cast<std::size_t>(cells.front().cell)];
  // The ruled line left of the string's last line: the window ends there.
  int windowLeft = g.ruleX[lines - cells.back().line - 1] - window.width;
  const int rightOfLine = g.ruleX[lines - ed.state.caretLine] + 1;
  if (windowLeft < -window.roomLeft && rightOfLine + window.width <= window.roomRight) windowLeft = rightOfLine;
  const int left = windowLeft + window.columnOffset;
  // The window hangs from the rectangle's bottom, so the bottom is the caret cell's top.
  return {left, top - height, left + width, top};
}

}  // namespace rxm
