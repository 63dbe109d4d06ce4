#include "editor/Blocks.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "core/Cp932.h"
#include "core/MessageBox.h"
#include "editor/CaretMoves.h"
#include "editor/History.h"
#include "editor/Input.h"
#include "editor/PageCells.h"
#include "editor/Paging.h"
#include "editor/TextPrimitives.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kMarkOffText[] = "本文テキストにのみマークできます。";
constexpr char kCopyNoMemory[] = "複写のためのメモリを確保することができませんでした。";
constexpr char kPasteFull[] = "テキストバッファがフルで、貼り付けできませんでした。";
constexpr char kPasteCut[] = "貼り付けがバッファサイズを超えたので、途中で打ち切ります。";
constexpr char kPasteNoMemory[] = "貼り付けのためのメモリを確保することができませんでした。";
// Worded as typed input words it; a paste may bring many, so only the first are named.

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;

bool BothMarksSet(const Editor& ed) { return ed.state.marks.begin != kNoPos && ed.state.marks.end != kNoPos; }

bool WholeTextMarked(const Editor& ed) { return ed.state.marks.begin == 0 && ed.state.marks.end == ed.state.lastPos; }

// After an edit at line 0, cell 0 of a later page: a newline now at the page's start that follows a full
// line belongs to the previous page, so the page is entered again to take its new start.
void CheckPageStart(Editor& ed) {
  const PageMap& page = ed.page;
  const EditorState& st = ed.state;
  if (page.currentPage > 1 && st.caretLine == 0 && st.caretCell == 0 && NewlineAt(ed, page.pageStart) &&
      PreviousPageEndsFull(ed)) {
    RetakePageStart(ed);
  } else {
    RepaintPage(ed, true);
  }
}

// The converted clipboard bytes as cells behind the text, from byte offset 2 * (LastPos + 1): a lead byte
// or a CR always starts a cell, so CR LF makes a newline cell and a character is never split. Stops at the
// capacity, dropping a character that does not fit whole, with the writer told. Returns the end offset.
std::int64_t WriteCellsBehindText(Editor& ed, std::string_view bytes) {
  std::uint8_t* buf = ed.text.bytes.get();
  const std::int64_t cap = ed.text.capacity;
  std::int64_t g = 2 * (static_cast<std::int64_t>(ed.state.lastPos) + 1);
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    const bool lead = IsLeadByte(b);
    if (lead && i + 1 == bytes.size()) break;               // a lead byte without its trail byte is no character
    if (g % 2 == 1 && (lead || b == kCr)) buf[g++] = 0x00;  // closes the half cell; fits, as cap is even
    const int need = lead ? 2 : 1;
    if (g + need > cap) {
      AppMessageBox(ed, BoxOwner::MainWindow, kPasteCut, BoxStyle::Warning);
      break;
    }
    buf[g++] = b;
    if (lead) buf[g++] = static_cast<std::uint8_t>(bytes[i + 1]);
    i += need;
  }
  if (g % 2 == 1) buf[g++] = 0x00;
  return g;
}

}  // namespace

bool CaretOnTextCell(const Editor& ed) {
  return ed.state.caretCell >= 0 && ed.state.caretCell < LineCellCount(ed, ed.state.caretLine);
}

void MarkBlock(Editor& ed) {
  if (!CaretOnTextCell(ed)) {
    AppMessageBox(ed, BoxOwner::MainWindow, kMarkOffText, BoxStyle::Information);
    return;
  }
  const TextPos c = CellTextPos(ed, ed.state.caretLine, ed.state.caretCell);
  BlockMarks& m = ed.state.marks;
  if (m.begin == kNoPos) {
    m.begin = c;
  } else if (m.end == kNoPos) {
    m.end = std::max(m.begin, c);
    m.begin = std::min(m.begin, c);
  } else if (m.begin <= c) {
    m.end = c;  // a mark in front of the begin changes nothing
  }
  RepaintPage(ed, true);
}

void DeleteMarks(Editor& ed) {
  BlockMarks& m = ed.state.marks;
  if (m.begin == kNoPos && m.end == kNoPos) return;
  m = BlockMarks{};
  RepaintPage(ed, true);
}

void SelectAll(Editor& ed) {
  if (ed.state.lastPos < 0) return;
  ed.state.marks = {0, ed.state.lastPos};
  RepaintPage(ed, true);
}

std::string BlockClipboardText(const Editor& ed, TextPos begin, TextPos end) {
  std::string bytes;
  bytes.reserve(2 * static_cast<std::size_t>(end - begin + 1));
  const std::uint8_t* buf = ed.text.bytes.get();
  for (TextPos p = begin; p <= end; ++p) {
    if (ed.text.IsNewline(p)) {
      bytes += static_cast<char>(kLf);  // this platform's line end
      continue;
    }
    const std::uint8_t first = buf[2 * static_cast<std::size_t>(p)];
    const std::uint8_t second = buf[2 * static_cast<std::size_t>(p) + 1];
    if (first != 0) bytes += static_cast<char>(first);
    if (second != 0) bytes += static_cast<char>(second);
  }
  return Cp932ToUtf8(bytes, ed.document.variants);
}

std::string WithCrLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

bool CopyBlock(Editor& ed) {
  if (!BothMarksSet(ed)) return false;
  try {
    ed.system().SetClipboardText(BlockClipboardText(ed, ed.state.marks.begin, ed.state.marks.end));
  } catch (const std::bad_alloc&) {
    AppMessageBox(ed, BoxOwner::MainWindow, kCopyNoMemory, BoxStyle::Warning);
    return false;
  }
  return true;
}

void CutBlock(Editor& ed) {
  if (!CopyBlock(ed)) return;  // also when no block is marked
  const BlockMarks m = ed.state.marks;
  const bool whole = WholeTextMarked(ed);
  GoToBlockBegin(ed);
  if (whole) {
    RecordChange(ed, 0, ed.state.lastPos + 1, {});
    ResetEditorState(ed);
    ClearBookmarks(ed);
    NoteTextChanged(ed);
  } else {
    DeleteCells(ed, m.begin, m.end);  // clears both marks: the begin lies in the deleted cells
  }
  CheckPageStart(ed);
}

void DeleteBlock(Editor& ed) {
  if (!BothMarksSet(ed)) return;
  const BlockMarks m = ed.state.marks;
  if (WholeTextMarked(ed)) {
    RecordChange(ed, 0, ed.state.lastPos + 1, {});
    ResetEditorState(ed);
    ClearBookmarks(ed);
    NoteTextChanged(ed);
    ed.view().MoveEditCaret();  // the caret is at the start now, whatever called the command
  } else {
    GoToBlockBegin(ed);
    DeleteCells(ed, m.begin, m.end);
  }
  CheckPageStart(ed);
}

void PasteText(Editor& ed) {
  if (!ed.system().ClipboardHasText()) return;
  InsertInputText(ed);  // fill and newline cells up to a free caret
  EditorState& st = ed.state;
  const TextPos t = CellTextPos(ed, st.caretLine, st.caretCell);
  // When the filling found no room (and said so) the caret still stands beyond its line's text.
  if (t != st.lastPos + 1 && !CaretOnTextCell(ed)) return;
  if (st.lastPos >= ed.text.capacity / 2 - 1) {
    AppMessageBox(ed, BoxOwner::MainWindow, kPasteFull, BoxStyle::Warning);
    return;
  }
  Cp932Result converted;
  try {
    std::optional<std::string> clip = ed.system().ClipboardText();
    if (!clip) return;
    converted = Utf8ToCp932(WithCrLfLineEnds(*clip));
  } catch (const std::bad_alloc&) {
    AppMessageBox(ed, BoxOwner::MainWindow, kPasteNoMemory, BoxStyle::Warning);
    return;
  }
  // The clipboard text ends at its first NUL, as a C string does.
  std::string_view bytes(converted.bytes);
  bytes = bytes.substr(0, bytes.find('\0'));

  const std::int64_t from = 2 * (static_cast<std::int64_t>(st.lastPos) + 1);
  const std::int64_t to = WriteCellsBehindText(ed, bytes);
  if (to == from) return;
  std::uint8_t* buf = ed.text.bytes.get();
  RecordChange(ed, t, 0, {buf + from, buf + to});
  // Inside the text, the new cells change places with the tail behind t: no second buffer needed.
  if (t <= st.lastPos) std::rotate(buf + 2 * static_cast<std::int64_t>(t), buf + from, buf + to);
  const auto added = static_cast<std::int32_t>((to - from) / 2);
  st.lastPos += added;
  AdjustMarks(ed, t, added);
  NoteTextChanged(ed);
  CheckPageStart(ed);
  TellReplacedCharacters(ed, converted.replaced, ed.document.variants.Take(converted.variants));
}

void ShowWithCaretOn(Editor& ed, TextPos p) {
  ShowPageOf(ed, p, 0, 0);
  RepaintPage(ed, true);
  if (p > ed.page.pageStart) WalkCaret(ed, p - ed.page.pageStart);
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
}

void GoToBlockBegin(Editor& ed) {
  if (ed.state.marks.begin != kNoPos) ShowWithCaretOn(ed, ed.state.marks.begin);
}

void GoToBlockEnd(Editor& ed) {
  if (ed.state.marks.end != kNoPos) ShowWithCaretOn(ed, ed.state.marks.end);
}

}  // namespace rxm
