#include "editor/Input.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/MessageBox.h"
#include "editor/CaretMoves.h"
#include "editor/History.h"
#include "editor/MovedLines.h"
#include "editor/PageCells.h"
#include "editor/Paging.h"
#include "editor/RepaintStrips.h"
#include "editor/TextPrimitives.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kCutText[] = "一度に入力できる長さを超えたため、超えた部分を切り捨てました。";
constexpr char kReplacedText[] = "次の文字はシフトJISにないため、「〓」に置き換えました。\r\r";
constexpr char kIllFormedText[] = "（読み取れない文字）";
constexpr char kChangedText[] = "次の文字はシフトJISでは同じコードの文字と区別できないため、置き換えました。\r\r";
constexpr std::size_t kReplacedShown = 16;  // characters named; a long input may bring many, the rest are counted

// The length of the longest run of whole characters of text that fits in limit bytes.
std::size_t WholeCharacters(std::string_view text, std::size_t limit) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width = IsLeadByte(static_cast<std::uint8_t>(text[i])) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return i;
}

// Where text for a caret beyond its line's text goes: behind the line's last cell, or in front of the
// newline that closes it; fills is the number of fill cells that bring the text to the caret's cell.
struct BeyondLine {
  TextPos at;
  int fills;
};

BeyondLine PlaceBeyondLine(const Editor& ed, TextPos lineStart, int count) {
  const int cell = ed.state.caretCell;
  if (NewlineAt(ed, lineStart + count - 1)) return {lineStart + count - 1, cell - count + 1};
  return {lineStart + count, cell - count};
}

void AppendFillBytes(const Editor& ed, std::vector<std::uint8_t>& out, int fills) {
  const std::uint16_t word = ed.settings.freeCursorFill ? kHalfSpacesWord : kFullSpaceWord;
  for (int i = 0; i < fills; ++i) {
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
  }
}

// Repaints the lines whose layout an insertion of inserted cells inside the page changed: from the caret's
// line to the first line whose count changed, or to the page's end where the change runs on.
void RepaintAfterInsert(Editor& ed, const std::vector<std::int16_t>& before, int inserted) {
  const int line = ed.state.caretLine;
  const int lines = LinesPerPage(ed);
  const int cells = CellsPerLine(ed);
  RepaintPageRect(ed, LineStrip(ed, line, line, true));
  auto old = [&](int j) { return LineCellCount(before, j); };
  int last = lines - 1;
  for (int i = line; i < lines; ++i) {
    if (LineCellCount(ed, i) == old(i)) continue;
    last = i;
    TextPos oldFirst = ed.page.pageStart;
    for (int j = 0; j < i; ++j) oldFirst += old(j);
    if (i > 0 && line < i && NewlineAt(ed, oldFirst + inserted - 1)) last = lines - 1;
    if (old(i) < cells && old(i) + inserted > cells && LineCellCount(ed, i) != cells + 1) last = lines - 1;
    break;
  }
  for (int j = line; j < lines; ++j) {
    if (old(j) >= cells + 1 && LineCellCount(ed, j) == cells) last = lines - 1;
  }
  RepaintPageRect(ed, LineStrip(ed, line, last, false));
}

// The caret's line holds no text: the text is closed with newlines up to the caret's line, filled down to
// its cell, and cells are appended there; the caret ends behind them. False when the buffer ran full
// (told); what was appended before stays.
bool AppendAtCaret(Editor& ed, std::span<const std::uint8_t> cells, bool newlineOnly) {
  EditorState& st = ed.state;
  const int line = st.caretLine;
  const int cell = st.caretCell;
  const int keta = CellsPerLine(ed);
  // On the empty page after a full one, the previous page's last line is closed first.
  if (ed.page.currentPage > 1 && LineCellCount(ed, 0) == 0 && line > 0 && PreviousPageEndsFull(ed)) {
    if (!AppendNewlineCell(ed)) return false;
    RetakePageStart(ed);
    SetCaret(ed, line, cell);
  }
  const std::vector<std::int16_t> counts = ed.page.lineCells;
  for (int i = 0; i < line; ++i) {
    if (static_cast<std::size_t>(i) < counts.size() && counts[static_cast<std::size_t>(i)] == 0 &&
        !AppendNewlineCell(ed)) {
      RepaintPage(ed, false);
      return false;
    }
  }
  if (newlineOnly) {
    RepaintPage(ed, false);
  } else {
    RepaintPageRect(ed, LineStrip(ed, line, line, true));
  }
  const int above = LineCellCount(ed, line - 1);
  if (line > 0 && (above == 0 || (above < keta && !NewlineAt(ed, st.lastPos))) && !AppendNewlineCell(ed)) {
    RepaintPage(ed, false);
    return false;
  }
  for (int i = 0; i < cell; ++i) {
    if (!AppendFillCell(ed)) {
      RepaintPage(ed, false);
      return false;
    }
  }
  RepaintPage(ed, false);
  if (!HasRoomFor(ed, static_cast<std::int64_t>(cells.size()))) {
    ReportBufferFull(ed);
    return false;
  }
  if (!cells.empty()) ReplaceRun(ed, st.lastPos + 1, 0, cells);
  RepaintPage(ed, false);
  GoToTextEnd(ed);
  return true;
}

struct Outcome {
  bool inserted = false;  // the text went in (a refusal for a full buffer has been told)
  bool cut = false;       // not all of it fitted the input areas
};

Outcome Insert(Editor& ed, std::string_view text, std::size_t limit) {
  Outcome out;
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  // InputText: the text as one NUL-terminated string, packed into cells in place.
  std::array<std::uint8_t, kInputTextLimit + 1> area{};
  const std::size_t taken = WholeCharacters(text, std::min(limit, kInputTextLimit));
  out.cut = taken < text.size();
  std::copy_n(text.begin(), taken, area.begin());
  const Packed packed = PackCells(area);
  out.cut = out.cut || packed.cut;
  std::size_t n = packed.bytes;
  if (!HasRoomFor(ed, static_cast<std::int64_t>(n))) {
    ReportBufferFull(ed);
    return out;
  }
  EditorState& st = ed.state;
  const int line = st.caretLine;
  const int keta = CellsPerLine(ed);
  if (line < ed.page.firstEmptyLine) {
    const TextPos lineStart = CellTextPos(ed, line, 0);
    const int count = LineCellCount(ed, line);
    std::vector<std::uint8_t> cells;
    TextPos at = lineStart + st.caretCell;
    if (st.caretCell >= count) {
      const BeyondLine b = PlaceBeyondLine(ed, lineStart, count);
      at = b.at;
      AppendFillBytes(ed, cells, b.fills);
      // Fill and text are built together in an area of their own; text that does not fit is cut.
      const std::size_t room = kFillAreaSize > cells.size() ? kFillAreaSize - cells.size() : 0;
      if (n > room) {
        n = room & ~std::size_t{1};
        out.cut = true;
      }
    }
    cells.insert(cells.end(), area.begin(), area.begin() + static_cast<std::ptrdiff_t>(n));
    const std::int32_t steps = static_cast<std::int32_t>(n / 2) + (st.caretCell >= keta ? 1 : 0);
    const std::vector<std::int16_t> before = ed.page.lineCells;
    if (!InsertCells(ed, at, cells)) return out;
    RepaintAfterInsert(ed, before, static_cast<int>(cells.size() / 2));
    // A hanging cell typed at the top of a line goes up into the line before: the caret follows the text
    // rather than the grid there.
    const TextPos behind = at + static_cast<TextPos>(cells.size() / 2);
    if (!ed.options.hangingPunctuation || !PlaceCaretOnCell(ed, behind)) WalkCaret(ed, steps);
  } else if (!AppendAtCaret(ed, std::span<const std::uint8_t>(area.data(), n), false)) {
    return out;
  }
  NoteTextChanged(ed);
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
  out.inserted = true;
  return out;
}

void TellCut(Editor& ed, const Outcome& o) {
  if (o.inserted && o.cut) AppMessageBox(ed, BoxOwner::MainWindow, kCutText, BoxStyle::Warning);
}

// The line a committed string arrived on is repainted once the conversion changes or ends, unless the
// page has changed since.
void RepaintImeLine(Editor& ed) {
  InputState& in = ed.input;
  in.imeRepaintPending = false;
  if (ed.page.currentPage == in.imeRepaintPage)
    RepaintPageRect(ed, LineStrip(ed, in.imeRepaintLine, in.imeRepaintLine, true));
}

}  // namespace

void AppendNamed(std::string& text, char32_t c) {
  AppendUtf8(text, c);
  char code[16];
  std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
  text += code;
}

void TellReplacedCharacters(Editor& ed, const std::vector<char32_t>& replaced,
                            const std::vector<ChangedChar>& changed) {
  std::string text;
  if (!replaced.empty()) {
    text = kReplacedText;
    for (std::size_t i = 0; i < replaced.size() && i < kReplacedShown; ++i) {
      if (i > 0) text += "　";
      if (replaced[i] == kReplacementChar) {
        text += kIllFormedText;
      } else {
        AppendNamed(text, replaced[i]);
      }
    }
    if (replaced.size() > kReplacedShown) text += "　ほか" + std::to_string(replaced.size() - kReplacedShown) + "種類";
  }
  if (!changed.empty()) {
    if (!text.empty()) text += "\r\r";
    text += kChangedText;
    for (std::size_t i = 0; i < changed.size(); ++i) {
      if (i > 0) text += "\r";
      AppendNamed(text, changed[i].came);
      text += " → ";
      AppendNamed(text, changed[i].held);
    }
  }
  if (!text.empty()) AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Information);
}

void InsertInputText(Editor& ed, std::string_view cp932, std::size_t limit) { TellCut(ed, Insert(ed, cp932, limit)); }

void InsertConvertedText(Editor& ed, const Cp932Result& text, std::size_t limit) {
  const Outcome o = Insert(ed, text.bytes, limit);
  TellCut(ed, o);
  if (o.inserted) TellReplacedCharacters(ed, text.replaced, ed.document.variants.Take(text.variants));
}

void InsertNewline(Editor& ed) {
  static constexpr std::uint8_t kNewline[] = {0x0D, 0x0A};
  if (!HasRoomFor(ed, 2)) {
    ReportBufferFull(ed);
    return;
  }
  EditorState& st = ed.state;
  const int line = st.caretLine;
  const int cell = st.caretCell;
  const int keta = CellsPerLine(ed);
  if (line < ed.page.firstEmptyLine) {
    const TextPos lineStart = CellTextPos(ed, line, 0);
    const int count = LineCellCount(ed, line);
    std::vector<std::uint8_t> cells;
    TextPos at = lineStart + cell;
    if (cell >= count) {
      const BeyondLine b = PlaceBeyondLine(ed, lineStart, count);
      at = b.at;
      AppendFillBytes(ed, cells, b.fills);
    }
    cells.insert(cells.end(), std::begin(kNewline), std::end(kNewline));
    const bool aboveFull = line > 0 && LineCellCount(ed, line - 1) == keta;
    const PageBefore before = TakePageBefore(ed);
    if (!InsertCells(ed, at, cells)) return;
    const auto inserted = static_cast<std::int32_t>(cells.size() / 2);
    if (ed.page.currentPage >= 2 && line == 0 && cell == 0 && PreviousPageEndsFull(ed)) {
      // The newline follows the previous page's full last line and is attached to it.
      RetakePageStart(ed);
    } else {
      Relayout(ed);
      if (aboveFull && cell == 0 && LineCellCount(ed, line - 1) == keta + 1) {
        // Attached below the full line before: the caret already stands where the next text goes.
        RepaintToPageEnd(ed, before, at, inserted, line - 1);
        st.caretCell = 0;
      } else {
        RepaintToPageEnd(ed, before, at, inserted, line);
        st.caretCell = 0;
        CaretNextLine(ed);
      }
    }
  } else if (!AppendAtCaret(ed, kNewline, true)) {
    return;
  }
  NoteTextChanged(ed);
}

void ImeReport(Editor& ed, ImeReportKind kind, const Cp932Result& text) {
  InputState& in = ed.input;
  switch (kind) {
    case ImeReportKind::OpenConvert:
      in.converting = true;
      ed.view().PlaceImeWindow();
      break;
    case ImeReportKind::ChangeConvert:
      in.converting = true;
      if (in.imeRepaintPending) RepaintImeLine(ed);
      ed.view().PlaceImeWindow();
      break;
    case ImeReportKind::CloseConvert:
      in.converting = false;
      if (in.imeRepaintPending) {
        RepaintImeLine(ed);
      } else {
        ed.view().InvalidateWholePage(true);
      }
      break;
    case ImeReportKind::String:
      if (ed.process.messageBoxOpen) return;
      in.imeRepaintLine = ed.state.caretLine;
      in.imeRepaintPage = ed.page.currentPage;
      in.imeRepaintPending = true;
      {
        const StepScope step(ed, true);  // one commit, one undo step; typed cells in a row make one
        InsertConvertedText(ed, text);
      }
      break;
  }
}

void TypeText(Editor& ed, const Cp932Result& text) {
  ed.input.quickPrefix = false;
  const StepScope step(ed, true);  // grouped as committed input is: characters typed in a row are one step
  InsertConvertedText(ed, text);
}

void SpotInputEnter(Editor& ed, const Cp932Result& line) {
  const StepScope step(ed);  // one line, one undo step
  if (!line.bytes.empty()) {
    InsertConvertedText(ed, line, kSpotInputLimit);
    return;
  }
  InsertNewline(ed);
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
  ed.view().InvalidateWholePage(true);
}

void SpotInputOpened(Editor& ed) {
  ed.input.spotInputActive = true;
  ed.view().InvalidateWholePage(false);
}

void SpotInputClosed(Editor& ed) {
  ed.input.spotInputActive = false;
  ed.view().InvalidateWholePage(true);
}

}  // namespace rxm
