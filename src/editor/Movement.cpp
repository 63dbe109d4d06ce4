#include "editor/Movement.h"

#include <algorithm>
#include <vector>

#include "core/MessageBox.h"
#include "editor/TextPrimitives.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

int Lines(const Editor& ed) { return ed.settings.gyouSuu; }
int Cells(const Editor& ed) { return ed.settings.ketaSuu; }

// LineCells[line], 0 for a line off the table.
int Count(const Editor& ed, int line) {
  const std::vector<std::int16_t>& counts = ed.page.lineCells;
  return line >= 0 && static_cast<std::size_t>(line) < counts.size() ? counts[static_cast<std::size_t>(line)] : 0;
}

bool NewlineAt(const Editor& ed, TextPos p) { return p >= 0 && p <= ed.state.lastPos && ed.text.IsNewline(p); }

// The TextPos of the last cell laid out in line (its newline, when it has one).
TextPos LastCellOfLine(const Editor& ed, int line) { return CellTextPos(ed, line, 0) + Count(ed, line) - 1; }

void SetCaret(Editor& ed, int line, int cell) {
  ed.state.caretLine = static_cast<std::int16_t>(line);
  ed.state.caretCell = static_cast<std::int16_t>(cell);
}

void SetCell(Editor& ed, int cell) { ed.state.caretCell = static_cast<std::int16_t>(cell); }

// The caret onto the last text cell of line (cell 0 of a line without cells).
void OntoLastCell(Editor& ed, int line) { SetCaret(ed, line, std::max(Count(ed, line) - 1, 0)); }

// Lays the page out again without painting anything visible.
void Relayout(Editor& ed) { RepaintPageRect(ed, PixelRect{0, 0, 1, 1}); }

// The page start is taken again: after an edit at the top of a page the previous page may now end
// elsewhere (a newline attached below its full last line, or taken away from there).
void RetakePageStart(Editor& ed) {
  PageBack(ed, false);
  PageForward(ed, false);
}

// The cell in front of the current page start is not a newline: the previous page ends with a full line.
bool PreviousPageEndsFull(const Editor& ed) { return !NewlineAt(ed, ed.page.pageStart - 1); }

}  // namespace

PixelRect LineStrip(const Editor& ed, int first, int last, bool inner) {
  const PageGeometry& g = ed.geometry;
  const int lines = Lines(ed);
  if (g.ruleX.size() != static_cast<std::size_t>(lines) + 1 || lines == 0) return {0, 0, 32767, 32767};
  first = std::clamp(first, 0, lines - 1);
  last = std::clamp(last, first, lines - 1);
  const int left = g.ruleX[static_cast<std::size_t>(lines - 1 - last)] + (inner ? 1 : 0);
  return {left, 0, g.ruleX[static_cast<std::size_t>(lines - first)] + 1, g.statusY + 1};
}

PixelRect StripToPageEnd(const Editor& ed, int first) {
  PixelRect r = LineStrip(ed, first, Lines(ed) - 1, false);
  r.left = 0;
  return r;
}

void CaretUp(Editor& ed) {
  const int line = ed.state.caretLine;
  const int cell = ed.state.caretCell;
  if (!ed.settings.upKeyType) {
    if (cell > 0) {
      SetCell(ed, cell - 1);
    } else if (line > 0) {
      SetCaret(ed, line - 1, Cells(ed));
    } else if (ed.page.currentPage >= 2) {
      PageBack(ed, false);
      SetCaret(ed, Lines(ed) - 1, Cells(ed));
    }
    return;
  }
  if (line >= 1 && cell <= 0) {
    OntoLastCell(ed, line - 1);
  } else if (line == 0 && cell <= 0) {
    if (ed.page.currentPage <= 1) return;
    PageBack(ed, false);
    OntoLastCell(ed, Lines(ed) - 1);
  } else if (cell > Count(ed, line) - 1) {
    OntoLastCell(ed, line);
  } else {
    SetCell(ed, cell - 1);
  }
}

void CaretDown(Editor& ed) {
  const int line = ed.state.caretLine;
  const int cell = ed.state.caretCell;
  const int lines = Lines(ed);
  const int cells = Cells(ed);
  const int firstEmpty = ed.page.firstEmptyLine;
  const int count = Count(ed, line);
  if (ed.settings.downKeyType) {
    if (cell < cells) {
      SetCell(ed, cell + 1);
    } else if (line < firstEmpty - 1) {
      SetCaret(ed, line + 1, 0);
    } else if (line == lines - 1 && ed.page.pageFull) {
      PageForward(ed, false);
    } else if (line == firstEmpty - 1 && line < lines - 1 &&
               (NewlineAt(ed, ed.state.lastPos) || count == cells)) {
      SetCaret(ed, line + 1, 0);
    }
    return;
  }
  // A line is left at its end when it is full or closed by a newline; otherwise the caret stays behind it.
  const bool lineEnds = cell >= cells - 1 || NewlineAt(ed, LastCellOfLine(ed, line));
  if (cell < count - 1) {
    SetCell(ed, cell + 1);
  } else if (line < firstEmpty - 1) {
    if (lineEnds) SetCaret(ed, line + 1, 0);
  } else if (line == lines - 1) {
    if (ed.page.pageFull) {
      PageForward(ed, false);
    } else {
      SetCell(ed, count);
    }
  } else if (line == firstEmpty - 1) {
    if (lineEnds) {
      SetCaret(ed, line + 1, 0);
    } else {
      SetCell(ed, count);
    }
  } else {
    SetCell(ed, count);
  }
}

void WalkCaret(Editor& ed, std::int32_t count) {
  const bool downKeyType = ed.settings.downKeyType;
  ed.settings.downKeyType = false;
  for (std::int32_t i = 0; i < count; ++i) CaretDown(ed);
  ed.settings.downKeyType = downKeyType;
}

void CaretNextLine(Editor& ed) {
  EditorState& st = ed.state;
  if (st.caretLine < ed.page.firstEmptyLine - 1) {
    ++st.caretLine;
    return;
  }
  if (ed.page.pageFull && ed.page.pageEnd <= st.lastPos) {
    // The last line of a page the text goes on after: only the page changes, the text stays as it is.
    const std::int16_t cell = st.caretCell;
    PageForward(ed, false);
    SetCell(ed, cell);
    return;
  }
  // The caret is on the last line with text or beyond it: the text is closed up to the caret's line.
  if (ed.page.currentPage > 1 && Count(ed, 0) == 0 && PreviousPageEndsFull(ed)) {
    if (!AppendNewlineCell(ed)) return;
    const std::int16_t line = st.caretLine, cell = st.caretCell;
    RetakePageStart(ed);
    SetCaret(ed, line, cell);
  }
  const std::vector<std::int16_t> counts = ed.page.lineCells;
  for (int i = 0; i <= st.caretLine && static_cast<std::size_t>(i) < counts.size(); ++i) {
    if (counts[static_cast<std::size_t>(i)] == 0 && !AppendNewlineCell(ed)) {
      RepaintPage(ed, false);
      return;
    }
  }
  RepaintPage(ed, false);
  const int count = Count(ed, st.caretLine);
  if (count == 0 || (count < Cells(ed) && !NewlineAt(ed, st.lastPos))) {
    if (!AppendNewlineCell(ed)) {
      RepaintPage(ed, false);
      return;
    }
  }
  RepaintPage(ed, false);
  if (st.caretLine >= Lines(ed) - 1) {
    const std::int16_t cell = st.caretCell;
    PageForward(ed, false);
    SetCell(ed, cell);
    return;
  }
  ++st.caretLine;
}

void CaretPrevLine(Editor& ed) {
  EditorState& st = ed.state;
  if (st.caretLine > 0) {
    --st.caretLine;
  } else if (ed.page.currentPage >= 2) {
    const std::int16_t cell = st.caretCell;
    PageBack(ed, false);
    SetCaret(ed, Lines(ed) - 1, cell);
  }
}

void GoToLineEnd(Editor& ed) {
  if (!ed.settings.endKeyType) {
    SetCell(ed, Cells(ed));
    return;
  }
  const int line = ed.state.caretLine;
  const int count = Count(ed, line);
  if (count == 0) return;
  SetCell(ed, NewlineAt(ed, LastCellOfLine(ed, line)) ? count - 1 : count);
}

void GoToTextStart(Editor& ed) {
  SetCaret(ed, 0, 0);
  if (ed.page.currentPage == 1) {
    ed.view().MoveEditCaret();
  } else {
    PageMap& page = ed.page;
    page.pageStart = 0;
    page.currentPage = 1;
    if (!page.pageStarts.empty()) page.pageStarts[0] = 0;
    RepaintPage(ed, true);
    ed.view().MoveEditCaret();
  }
  ShowCaretPosition(ed);
}

void GoToTextEnd(Editor& ed) {
  PageMap& page = ed.page;
  const TextPos last = ed.state.lastPos;
  if (page.pageFull) {
    do {
      if (page.pageEnd < last) {
        // A page that holds no cell cannot take the walk any further.
        while (page.pageEnd <= last && page.pageEnd > page.pageStart) {
          NextPage(ed);
          MeasurePage(ed);
        }
        if (page.pageEnd <= last) break;
      } else {
        if (page.pageFull) NextPage(ed);
        break;
      }
    } while (page.pageFull);
    RepaintPage(ed, true);
  }
  SetCaret(ed, 0, 0);
  if (last >= page.pageStart) {
    const int line = std::max(page.firstEmptyLine - 1, 0);
    SetCaret(ed, line, Count(ed, line));
    if ((NewlineAt(ed, last) || ed.state.caretCell == Cells(ed)) && line + 1 < Lines(ed)) SetCaret(ed, line + 1, 0);
  }
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
}

void PageForward(Editor& ed, bool continuous) {
  PageMap& page = ed.page;
  const TextPos last = ed.state.lastPos;
  if (page.pageEnd >= last) {
    if (!page.pageFull) return;  // the last page
  } else if (continuous) {
    // Pages follow one another, drawn fast, while the key stays down; the caret keeps its place.
    for (;;) {
      if (page.pageEnd > last) {
        if (page.pageFull) break;  // the empty page after an exactly full one opens as a single step
        RepaintPage(ed, true);
        return;
      }
      NextPage(ed);
      FastDrawPage(ed);
      if (ed.system().PumpEvents(PumpPolicy::PagingKey).keyReleased) {
        RepaintPage(ed, true);
        return;
      }
    }
  }
  NextPage(ed);
  SetCaret(ed, 0, 0);
  ed.view().MoveEditCaret();
  RepaintPage(ed, true);
}

void PageBack(Editor& ed, bool continuous) {
  PageMap& page = ed.page;
  if (page.currentPage <= 1) return;
  if (continuous) {
    do {
      PreviousPage(ed);
      FastDrawPage(ed);
    } while (page.currentPage > 1 && !ed.system().PumpEvents(PumpPolicy::PagingKey).keyReleased);
  } else {
    PreviousPage(ed);
    SetCaret(ed, 0, 0);
    ed.view().MoveEditCaret();
  }
  RepaintPage(ed, true);
}

void DeleteAtCaret(Editor& ed) {
  EditorState& st = ed.state;
  const int line = st.caretLine;
  const int cell = st.caretCell;
  if (st.lastPos < 0 || line >= ed.page.firstEmptyLine || cell > Count(ed, line) - 1) return;
  const TextPos p = CellTextPos(ed, line, cell);
  const bool wasNewline = ed.text.IsNewline(p);
  const bool wasBegin = p == st.marks.begin;
  DeleteCells(ed, p, p);
  if (p > st.lastPos) {
    RepaintPageRect(ed, LineStrip(ed, line, line, false));
    return;
  }
  const std::vector<std::int16_t> before = ed.page.lineCells;
  Relayout(ed);
  const int lines = Lines(ed);
  const int cells = Cells(ed);
  int last = line;
  bool spill = false;
  for (int j = line; j < lines; ++j) {
    const int was = j < static_cast<int>(before.size()) ? before[static_cast<std::size_t>(j)] : 0;
    const int now = Count(ed, j);
    if (was != now) last = j;
    if (was == cells && now == cells + 1) spill = true;
  }
  if (Count(ed, line) == cells && last == line) last = lines - 1;
  const int wasAbove = line > 0 ? before[static_cast<std::size_t>(line - 1)] : 0;
  if (ed.page.currentPage >= 2 && line == 0 && cell == 0 && Count(ed, 0) == 1 && NewlineAt(ed, p) &&
      !NewlineAt(ed, p - 1)) {
    RetakePageStart(ed);
  } else if (line > 0 && wasAbove == cells && Count(ed, line - 1) == cells + 1) {
    RepaintPageRect(ed, StripToPageEnd(ed, line - 1));
  } else if (wasNewline || wasBegin || spill) {
    RepaintPageRect(ed, StripToPageEnd(ed, line));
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
    if (cell > Count(ed, line) - 1) {
      OntoLastCell(ed, line);
    } else {
      SetCell(ed, cell - 1);
    }
  } else if (line >= 1) {
    OntoLastCell(ed, line - 1);
  } else {
    PageBack(ed, false);
    OntoLastCell(ed, Lines(ed) - 1);
  }
  const TextPos p = CellTextPos(ed, st.caretLine, st.caretCell);
  // The caret is on the last character of a line: once it is gone the line may be empty.
  const bool lineEnd = p + 1 <= st.lastPos && NewlineAt(ed, p + 1) && !NewlineAt(ed, p);
  DeleteAtCaret(ed);
  if (!lineEnd) return;
  const TextPos q = CellTextPos(ed, st.caretLine, st.caretCell);
  if (q > st.lastPos || (q >= 1 && NewlineAt(ed, q - 1))) CaretUp(ed);
}

void DeleteLine(Editor& ed) {
  EditorState& st = ed.state;
  const int line = st.caretLine;
  const int n = Count(ed, line);
  if (n == 0) return;
  SetCell(ed, 0);
  const TextPos s = CellTextPos(ed, line, 0);
  const int nextCount = Count(ed, line + 1);
  DeleteCells(ed, s, s + n - 1);
  const bool newlineJoins = NewlineAt(ed, s) && !NewlineAt(ed, s - 1);
  if (ed.page.currentPage > 1 && line == 0 && nextCount == 1 && newlineJoins) {
    RetakePageStart(ed);
    return;
  }
  RepaintPageRect(ed, StripToPageEnd(ed, line > 0 && newlineJoins ? line - 1 : line));
}

void ShowPageOf(Editor& ed, TextPos pos, std::int16_t line, std::int16_t cell) {
  EditorState& st = ed.state;
  st.caretLine = line;
  st.caretCell = cell;
  if (pos < 0 || pos > st.lastPos + 1) {
    AppMessageBox(ed, BoxOwner::MainWindow, "指定位置はテキストの範囲外なので調整しました。", BoxStyle::Error);
    st.caretLine = 0;
    st.caretCell = 0;
    return;
  }
  // Compared unsigned, so a negative line or cell is off the grid too.
  const std::uint16_t lastLine = static_cast<std::uint16_t>(ed.settings.gyouSuu - 1);
  if (static_cast<std::uint16_t>(line) > lastLine) {
    AppMessageBox(ed, BoxOwner::MainWindow, "行位置は範囲外なので調整しました。", BoxStyle::Warning);
    st.caretLine = static_cast<std::int16_t>(lastLine);
  }
  if (static_cast<std::uint16_t>(cell) > ed.settings.ketaSuu) {
    AppMessageBox(ed, BoxOwner::MainWindow, "桁位置は範囲外なので調整しました。", BoxStyle::Warning);
    st.caretCell = static_cast<std::int16_t>(ed.settings.ketaSuu);
  }
  if (st.lastPos < 0) return;
  if (pos >= ed.page.pageEnd || pos < ed.page.pageStart) {
    SeekPage(ed, pos);
    RepaintPage(ed, true);
  }
}

}  // namespace rxm
