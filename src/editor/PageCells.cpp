/*
 * Turns the page's table of cells per line into text positions and caret places. A line's first
 * position comes from the layout, its last from adding the line's count, and the hung-cell count
 * then sets how far down the caret may go. The setters write the caret unchecked, so callers bound
 * it themselves.
 */
#include "editor/PageCells.h"

#include <algorithm>

#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {

int LineCellCount(const std::vector<std::int16_t>& counts, int line) {
  return line >= 0 && static_cast<std::size_t>(line) < counts.size() ? counts[static_cast<std::size_t>(line)] : 0;
}

int LineCellCount(const Editor& ed, int line) { return LineCellCount(ed.page.lineCells, line); }

bool NewlineAt(const Editor& ed, TextPos p) { return p >= 0 && p <= ed.state.lastPos && ed.text.IsNewline(p); }

TextPos LastCellOfLine(const Editor& ed, int line) { return CellTextPos(ed, line, 0) + LineCellCount(ed, line) - 1; }

// Also true when the page starts at 0, since no cell lies in front of it.
bool PreviousPageEndsFull(const Editor& ed) { return !NewlineAt(ed, ed.page.pageStart - 1); }

void SetCaret(Editor& ed, int line, int cell) {
  ed.state.caretLine = static_cast<std::int16_t>(line);
  ed.state.caretCell = static_cast<std::int16_t>(cell);
}

void SetCaretLine(Editor& ed, int line) { ed.state.caretLine = static_cast<std::int16_t>(line); }

void SetCaretCell(Editor& ed, int cell) { ed.state.caretCell = static_cast<std::int16_t>(cell); }

int HungCellCount(const Editor& ed, int line) {
  const int count = LineCellCount(ed, line);
  const int cells = CellsPerLine(ed);
  if (count <= cells || cells <= 0) return 0;
  // A closing newline is not counted as hung: with 20 cells per line, 22 cells ending in a newline
  // give 1.
  return count - cells - (NewlineAt(ed, LastCellOfLine(ed, line)) ? 1 : 0);
}

int LastCaretCell(const Editor& ed, int line) {
  // One hung cell adds no place, as it already sits at KetaSuu; two allow KetaSuu + 1.
  return CellsPerLine(ed) + std::max(HungCellCount(ed, line) - 1, 0);
}

void KeepCaretOnLine(Editor& ed) {
  if (ed.state.caretCell > LastCaretCell(ed, ed.state.caretLine)) SetCaretCell(ed, CellsPerLine(ed));
}

bool PlaceCaretOnCell(Editor& ed, TextPos pos) {
  if (pos < 0 || pos > ed.state.lastPos) return false;
  TextPos start = ed.page.pageStart;
  for (int line = 0; line < LinesPerPage(ed); ++line) {
    const int count = LineCellCount(ed, line);
    if (pos >= start && pos < start + count) {
      SetCaret(ed, line, static_cast<int>(pos - start));
      return true;
    }
    start += count;
  }
  return false;
}

void OntoLastCell(Editor& ed, int line) { SetCaret(ed, line, std::max(LineCellCount(ed, line) - 1, 0)); }

void Relayout(Editor& ed) { RepaintPageRect(ed, PixelRect{0, 0, 1, 1}); }

}  // namespace rxm
