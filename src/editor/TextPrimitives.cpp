#include "editor/TextPrimitives.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "core/MessageBox.h"
#include "editor/History.h"

namespace rxm {

Packed PackCells(std::span<std::uint8_t> area) {
  const std::size_t length = std::find(area.begin(), area.end(), 0) - area.begin();
  if (length == 0) return {};
  // Packing only ever adds fill bytes, so the output overtakes the input: build it aside.
  // An even limit leaves room for the fill byte that closes an odd-length result.
  const std::size_t limit = area.size() & ~std::size_t{1};
  std::vector<std::uint8_t> out;
  out.reserve(limit);
  Packed result;
  std::size_t i = 0;
  while (i < length) {
    const std::uint8_t b = area[i];
    if (IsLeadByte(b)) {
      const std::size_t pad = out.size() % 2;
      // A lead byte without its trail byte is no whole character; it is dropped like one that does not fit.
      if (i + 1 >= length || out.size() + pad + 2 > limit) {
        result.cut = true;
        break;
      }
      if (pad) out.push_back(0x00);
      out.push_back(b);
      out.push_back(area[i + 1]);
      i += 2;
    } else {
      if (out.size() + 1 > limit) {
        result.cut = true;
        break;
      }
      out.push_back(b);
      ++i;
    }
  }
  if (out.size() % 2) out.push_back(0x00);
  std::copy(out.begin(), out.end(), area.begin());
  result.bytes = out.size();
  return result;
}

bool HasRoomFor(const Editor& ed, std::int64_t n) {
  // Compared as free space so that no n can overflow the sum.
  const std::int64_t used = 2 * (static_cast<std::int64_t>(ed.state.lastPos) + 1);
  return n <= static_cast<std::int64_t>(ed.text.capacity) - used;
}

void ReportBufferFull(Editor& ed) {
  AppMessageBox(ed, BoxOwner::MainWindow, "バッファがいっぱいで、これ以上テキストを拡張できません。",
                BoxStyle::Warning);
}

TextPos ShiftedMark(TextPos m, TextPos pos, std::int32_t delta) {
  if (m < pos) return m;  // also an unset mark
  if (delta > 0) return m + delta;
  const std::int32_t d = -delta;
  return m >= pos + d ? m - d : kNoPos;
}

void AdjustMarks(Editor& ed, TextPos pos, std::int32_t delta) {
  if (delta == 0) return;
  BlockMarks& marks = ed.state.marks;
  marks.begin = ShiftedMark(marks.begin, pos, delta);
  marks.end = ShiftedMark(marks.end, pos, delta);
  if (marks.begin == kNoPos) marks.end = kNoPos;

  BookmarkTable& bm = ed.bookmarks;
  int i = 0;
  while (i <= bm.lastBookmark && bm.slots[i] != kNoPos) {
    const TextPos moved = ShiftedMark(bm.slots[i], pos, delta);
    if (moved != kNoPos) {
      bm.slots[i++] = moved;
      continue;
    }
    // Inside the deleted cells: close the gap; slot i now holds the next bookmark.
    RemoveBookmarkSlot(bm, i);
  }
}

namespace {

// Writes word behind the last cell unless the buffer is full.
bool AppendCell(Editor& ed, std::uint16_t word) {
  if (!HasRoomFor(ed, 2)) {
    ReportBufferFull(ed);
    return false;
  }
  const std::uint8_t cell[2] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
  ReplaceRun(ed, ed.state.lastPos + 1, 0, cell);
  return true;
}

}  // namespace

bool AppendFillCell(Editor& ed) {
  return AppendCell(ed, ed.settings.freeCursorFill ? kHalfSpacesWord : kFullSpaceWord);
}

bool AppendNewlineCell(Editor& ed) { return AppendCell(ed, kNewlineWord); }

void ResetEditorState(Editor& ed) {
  ed.state.lastPos = kNoPos;
  ed.page.currentPage = 1;
  if (!ed.page.pageStarts.empty()) ed.page.pageStarts[0] = 0;
  ed.page.pageStart = 0;
  ed.page.pageEnd = 0;
  ed.state.marks = BlockMarks{};
  ed.state.caretLine = 0;
  ed.state.caretCell = 0;
}

void ClearBookmarks(Editor& ed) {
  ed.bookmarks.slots.fill(kNoPos);
  ed.bookmarks.lastBookmark = -1;
}

bool InsertCells(Editor& ed, TextPos p, std::span<const std::uint8_t> cells) {
  const auto n = static_cast<std::int64_t>(cells.size());
  assert(n % 2 == 0 && p >= 0 && p <= ed.state.lastPos + 1);
  if (n == 0) return true;
  if (!HasRoomFor(ed, n)) {
    ReportBufferFull(ed);
    return false;
  }
  ReplaceRun(ed, p, 0, cells);
  return true;
}

void DeleteCells(Editor& ed, TextPos p, TextPos q) {
  assert(p >= 0 && p <= q && q <= ed.state.lastPos);
  ReplaceRun(ed, p, q - p + 1, {});
}

void ReplaceRun(Editor& ed, TextPos p, std::int32_t oldCells, std::span<const std::uint8_t> cells) {
  EditorState& st = ed.state;
  assert(cells.size() % 2 == 0 && p >= 0 && oldCells >= 0 && p + oldCells <= st.lastPos + 1);
  const auto delta = static_cast<std::int32_t>(cells.size() / 2) - oldCells;
  assert(static_cast<std::int64_t>(st.lastPos) + 1 + delta <= ed.text.capacity / 2);
  RecordChange(ed, p, oldCells, cells);
  ed.text.Splice(2 * static_cast<std::size_t>(st.lastPos + 1), 2 * static_cast<std::size_t>(p),
                 2 * static_cast<std::size_t>(oldCells), cells.data(), cells.size());
  st.lastPos += delta;
  AdjustMarks(ed, p, delta);
  NoteTextChanged(ed);
}

void NoteTextChanged(Editor& ed) {
  ed.desktop().UpdateCellsInUse(ed.state.lastPos + 1);
  ed.state.documentSaved = false;
}

}  // namespace rxm
