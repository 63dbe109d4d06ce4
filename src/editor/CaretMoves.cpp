#include "editor/CaretMoves.h"

#include <algorithm>
#include <vector>

#include "core/MessageBox.h"
#include "editor/PageCells.h"
#include "editor/Paging.h"
#include "editor/TextPrimitives.h"
#include "layout/Hanging.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {

void CaretUp(Editor& ed) {
  const int line = ed.state.caretLine;
  const int cell = ed.state.caretCell;
  if (!ed.settings.upKeyType) {
    // Up from the top of a line goes below the last cell of the line before, or onto its last hung cell.
    if (cell > 0) {
      SetCaretCell(ed, cell - 1);
    } else if (line > 0) {
      SetCaret(ed, line - 1, LastCaretCell(ed, line - 1));
    } else if (ed.page.currentPage >= 2) {
      PageBack(ed, false);
      SetCaret(ed, LinesPerPage(ed) - 1, LastCaretCell(ed, LinesPerPage(ed) - 1));
    }
    return;
  }
  if (line >= 1 && cell <= 0) {
    OntoLastCell(ed, line - 1);
  } else if (line == 0 && cell <= 0) {
    if (ed.page.currentPage <= 1) return;
    PageBack(ed, false);
    OntoLastCell(ed, LinesPerPage(ed) - 1);
  } else if (cell > LineCellCount(ed, line) - 1) {
    OntoLastCell(ed, line);
  } else {
    SetCaretCell(ed, cell - 1);
  }
}

void CaretDown(Editor& ed) {
  const int line = ed.state.caretLine;
  const int cell = ed.state.caretCell;
  const int lines = LinesPerPage(ed);
  const int cells = CellsPerLine(ed);
  const int firstEmpty = ed.page.firstEmptyLine;
  const int count = LineCellCount(ed, line);
  if (ed.settings.downKeyType) {
    if (cell < LastCaretCell(ed, line)) {
      SetCaretCell(ed, cell + 1);
    } else if (line < firstEmpty - 1) {
      SetCaret(ed, line + 1, 0);
    } else if (line == lines - 1 && ed.page.pageFull) {
      PageForward(ed, false);
    } else if (line == firstEmpty - 1 && line < lines - 1 && (NewlineAt(ed, ed.state.lastPos) || count >= cells)) {
      SetCaret(ed, line + 1, 0);
    }
    return;
  }
  // A line is left at its end when it is full or closed by a newline; otherwise the caret stays behind it.
  const bool lineEnds = cell >= cells - 1 || NewlineAt(ed, LastCellOfLine(ed, line));
  if (cell < count - 1) {
    SetCaretCell(ed, cell + 1);
  } else if (line < firstEmpty - 1) {
    if (lineEnds) SetCaret(ed, line + 1, 0);
  } else if (line == lines - 1) {
    if (ed.page.pageFull) {
      PageForward(ed, false);
    } else {
      SetCaretCell(ed, count);
    }
  } else if (line == firstEmpty - 1) {
    if (lineEnds) {
      SetCaret(ed, line + 1, 0);
    } else {
      SetCaretCell(ed, count);
    }
  } else {
    SetCaretCell(ed, count);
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
    KeepCaretOnLine(ed);
    return;
  }
  if (ed.page.pageFull && ed.page.pageEnd <= st.lastPos) {
    // The last line of a page the text goes on after: only the page changes, the text stays as it is.
    const std::int16_t cell = st.caretCell;
    PageForward(ed, false);
    SetCaretCell(ed, cell);
    return;
  }
  // The caret is on the last line with text or beyond it: the text is closed up to the caret's line.
  if (ed.page.currentPage > 1 && LineCellCount(ed, 0) == 0 && PreviousPageEndsFull(ed)) {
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
  const int count = LineCellCount(ed, st.caretLine);
  if (count == 0 || (count < CellsPerLine(ed) && !NewlineAt(ed, st.lastPos))) {
    if (!AppendNewlineCell(ed)) {
      RepaintPage(ed, false);
      return;
    }
  }
  RepaintPage(ed, false);
  if (st.caretLine >= LinesPerPage(ed) - 1) {
    const std::int16_t cell = st.caretCell;
    PageForward(ed, false);
    SetCaretCell(ed, cell);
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
    SetCaret(ed, LinesPerPage(ed) - 1, cell);
  }
  KeepCaretOnLine(ed);
}

void GoToLineEnd(Editor& ed) {
  if (!ed.settings.endKeyType) {
    SetCaretCell(ed, CellsPerLine(ed));
    return;
  }
  const int line = ed.state.caretLine;
  const int count = LineCellCount(ed, line);
  if (count == 0) return;
  // Stops on a newline cell rather than behind it: with 5 cells, cell 4 if the last is a newline,
  // otherwise cell 5.
  SetCaretCell(ed, NewlineAt(ed, LastCellOfLine(ed, line)) ? count - 1 : count);
}

void GoToTextStart(Editor& ed) {
  SetCaret(ed, 0, 0);
  if (ed.page.currentPage == 1) {
    ed.view().MoveEditCaret();
  } else {
    PageMap& page = ed.page;
    page.pageStart = 0;
    page.currentPage = 1;
    // Page 1 starts at cell 0, and the table of page starts has to agree with pageStart.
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
        // The walk of CountPages: a page that holds no cell cannot take it any further.
        while (page.pageEnd <= last && CanWalkOn(page)) {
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
    SetCaret(ed, line, LineCellCount(ed, line));
    if ((NewlineAt(ed, last) || ed.state.caretCell >= CellsPerLine(ed)) && line + 1 < LinesPerPage(ed)) {
      SetCaret(ed, line + 1, 0);
    }
  }
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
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
  // With hanging punctuation a caret may stand on the cells hung below a line, or on a newline behind them.
  const int lastCell = ed.settings.ketaSuu + (ed.options.hangingPunctuation ? kMaxHungCells : 0);
  if (static_cast<std::uint16_t>(cell) > lastCell) {
    AppMessageBox(ed, BoxOwner::MainWindow, "桁位置は範囲外なので調整しました。", BoxStyle::Warning);
    st.caretCell = static_cast<std::int16_t>(ed.settings.ketaSuu);
  }
  if (st.lastPos < 0) return;
  if (pos >= ed.page.pageEnd || pos < ed.page.pageStart) {
    SeekPage(ed, pos);
    RepaintPage(ed, true);
  }
  if (st.caretCell > ed.settings.ketaSuu) {
    // Placed on hung cells: they must be there on the page shown (laid out afresh: a repaint may be
    // suppressed just now).
    LayoutPage(ed);
    if (st.caretCell >= LineCellCount(ed, st.caretLine)) st.caretCell = static_cast<std::int16_t>(ed.settings.ketaSuu);
  }
}

}  // namespace rxm
