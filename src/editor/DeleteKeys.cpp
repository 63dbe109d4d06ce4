/*
 * Removes text cells at the caret, then picks how much of the page to repaint. Backspace only
 * steps the caret back and hands over to the Delete routine. That routine and the line delete take
 * a PageBefore ahead of the removal, because the repaint to the page end needs it afterwards.
 */
#include "editor/DeleteKeys.h"

#include <vector>

#include "editor/CaretMoves.h"
#include "editor/MovedLines.h"
#include "editor/PageCells.h"
#include "editor/Paging.h"
#include "editor/RepaintStrips.h"
#include "editor/TextPrimitives.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {

void DeleteAtCaret(Editor& ed) {
  EditorState& st = ed.state;
  const int line = st.caretLine;
  const int cell = st.caretCell;
  if (st.lastPos < 0 || line >= ed.page.firstEmptyLine || cell > LineCellCount(ed, line) - 1) return;
  const TextPos p = CellTextPos(ed, line, cell);
  const bool wasNewline = ed.text.IsNewline(p);
  const bool wasBegin = p == st.marks.begin;
  const PageBefore page = TakePageBefore(ed);
  DeleteCells(ed, p, p);
  // The last cell of the text went, so nothing behind it moves and one line's strip is enough.
  if (p > st.lastPos) {
    RepaintPageRect(ed, LineStrip(ed, line, line, false));
    return;
  }
  const std::vector<std::int16_t> before = ed.page.lineCells;
  Relayout(ed);
  const int lines = LinesPerPage(ed);
  const int cells = CellsPerLine(ed);
  int last = line;
  bool spill = false;
  for (int j = line; j < lines; ++j) {
    const int was = LineCellCount(before, j);
    const int now = LineCellCount(ed, j);
    if (was != now) last = j;
    if (was == cells && now == cells + 1) spill = true;
  }
  // Equal counts can hide moved text: with 20 cells a line and every line still at 20, each gave
  // its first cell to the line before, so the strip runs to the page's end.
  if (LineCellCount(ed, line) == cells && last == line) last = lines - 1;
  const int wasAbove = LineCellCount(before, line - 1);
  // The page would now open with a lone newline that ends the previous page's last line, so the
  // page start is taken again.
  if (ed.page.currentPage >= 2 && line == 0 && cell == 0 && LineCellCount(ed, 0) == 1 && NewlineAt(ed, p) &&
      !NewlineAt(ed, p - 1)) {
    // A full line above has gained a hung cell, so painting starts there.
    RetakePageStart(ed);
  } else if (line > 0 && wasAbove == cells && LineCellCount(ed, line - 1) == cells + 1) {
    RepaintToPageEnd(ed, page, p, -1, line - 1);
  } else if (wasNewline || wasBegin || spill) {
    RepaintToPageEnd(ed, page, p, -1, line);
  } else {
    RepaintPageRect(ed, LineStrip(ed, line, last, false));
  }
}

void BackspaceAtCaret(Editor& ed) {
  EditorState& st = ed.state;
  if (ed.page.currentPage <= 1 && st.caretLine == 0 && st.caretCell == 0) return;
  const int line = st.caretLine;
  const int cell = st.caretCell;
  if (cell > 0) {
    if (cell > LineCellCount(ed, line) - 1) {
      OntoLastCell(ed, line);
    } else {
      SetCaretCell(ed, cell - 1);
    }
  } else if (line >= 1) {
    OntoLastCell(ed, line - 1);
  } else {
    // The check at the top leaves this branch only pages from 2 on.
    PageBack(ed, false);
    OntoLastCell(ed, LinesPerPage(ed) - 1);
  }
  const TextPos p = CellTextPos(ed, st.caretLine, st.caretCell);
  // The caret is on the last character of a line: once it is gone the line may be empty.
  const bool lineEnd = p + 1 <= st.lastPos && NewlineAt(ed, p + 1) && !NewlineAt(ed, p);
  DeleteAtCaret(ed);
  if (!lineEnd) return;
  const TextPos q = CellTextPos(ed, st.caretLine, st.caretCell);
  // The line is left empty, so the caret goes up to the line before.
  if (q > st.lastPos || (q >= 1 && NewlineAt(ed, q - 1))) CaretUp(ed);
}

void DeleteLine(Editor& ed) {
  EditorState& st = ed.state;
  const int line = st.caretLine;
  const int n = LineCellCount(ed, line);
  if (n == 0) return;
  SetCaretCell(ed, 0);
  const TextPos s = CellTextPos(ed, line, 0);
  // Read before the removal, while the line below still has its old count.
  const int nextCount = LineCellCount(ed, line + 1);
  const PageBefore page = TakePageBefore(ed);
  DeleteCells(ed, s, s + n - 1);
  // Position s now holds what followed the deleted line; a newline there may close the line above,
  // which is then repainted too.
  const bool newlineJoins = NewlineAt(ed, s) && !NewlineAt(ed, s - 1);
  if (ed.page.currentPage > 1 && line == 0 && nextCount == 1 && newlineJoins) {
    RetakePageStart(ed);
    return;
  }
  RepaintToPageEnd(ed, page, s, -n, line > 0 && newlineJoins ? line - 1 : line);
}

}  // namespace rxm
