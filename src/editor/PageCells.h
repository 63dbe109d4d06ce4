// The current page's cells as the commands read them, and the caret set on them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Editor.h"

namespace rxm {

// GyouSuu: the lines of a page.
inline int LinesPerPage(const Editor& ed) { return ed.settings.gyouSuu; }

// KetaSuu: the cells of a line.
inline int CellsPerLine(const Editor& ed) { return ed.settings.ketaSuu; }

// counts[line] of a LineCells table (the current one or a copy taken before an edit), 0 off the table.
int LineCellCount(const std::vector<std::int16_t>& counts, int line);

// LineCells[line] of the current page, 0 for a line off the table.
int LineCellCount(const Editor& ed, int line);

// True when p is a cell of the text holding a newline; false outside the text.
bool NewlineAt(const Editor& ed, TextPos p);

// The TextPos of the last cell laid out in line (its newline, when it has one).
TextPos LastCellOfLine(const Editor& ed, int line);

// The cell in front of the current page start is not a newline: the previous page ends with a full line.
bool PreviousPageEndsFull(const Editor& ed);

// The caret to (line, cell); no check against the grid.
void SetCaret(Editor& ed, int line, int cell);

// The caret to another line or cell of the page, the other coordinate kept.
void SetCaretLine(Editor& ed, int line);
void SetCaretCell(Editor& ed, int cell);

// How many cells hang below line (in the last cell's lower half, at KetaSuu on): 0 without the option.
int HungCellCount(const Editor& ed, int line);

// The last grid place of line the caret may stand on: KetaSuu (below the last cell), or the last hung cell.
int LastCaretCell(const Editor& ed, int line);

// A caret cell past LastCaretCell of its line (it came from a line with more hung cells) to KetaSuu.
void KeepCaretOnLine(Editor& ed);

// The caret onto text cell pos when the current page lays it out; false (the caret untouched) otherwise.
bool PlaceCaretOnCell(Editor& ed, TextPos pos);

// The caret onto the last text cell of line (cell 0 of a line without cells).
void OntoLastCell(Editor& ed, int line);

// Lays the page out again without painting anything visible.
void Relayout(Editor& ed);

}  // namespace rxm
