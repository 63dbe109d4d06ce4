// The primitives every text change is made of, and the two recipes (insert, delete) built from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Editor.h"

namespace rxm {

inline constexpr std::size_t kPackAreaSize = 2048;  // the work area typed text is packed in

struct Packed {
  std::size_t bytes = 0;  // packed length, always even
  bool cut = false;       // not all input was packed: it did not fit, or its last character was incomplete
};

// Rewrites the NUL-terminated Shift-JIS string in area (or all of area when it holds no NUL) into cells,
// in place. Never writes past area; what does not fit is cut before a whole character, and a lead byte
// without its trail byte is dropped.
Packed PackCells(std::span<std::uint8_t> area);

// True when n more bytes fit behind the text.
bool HasRoomFor(const Editor& ed, std::int64_t n);

// "バッファがいっぱいで、これ以上テキストを拡張できません。" as a warning.
void ReportBufferFull(Editor& ed);

// Where a mark at m stands after that change: on its character, kNoPos when the character was deleted.
TextPos ShiftedMark(TextPos m, TextPos pos, std::int32_t delta);

// Keeps block marks and bookmarks on their characters after delta cells were inserted at pos
// (delta > 0) or the cells pos .. pos - delta - 1 were deleted (delta < 0).
void AdjustMarks(Editor& ed, TextPos pos, std::int32_t delta);

// Append one fill cell (by FreeCursorFill) or one newline cell behind the last cell; false when full.
bool AppendFillCell(Editor& ed);
bool AppendNewlineCell(Editor& ed);

// Empties the document state (not the bookmarks, not DocumentSaved, not the settings).
void ResetEditorState(Editor& ed);

// No bookmarks: LastBookmark -1, every slot -1.
void ClearBookmarks(Editor& ed);

// The one change every recipe is made of: the cells p .. p + oldCells - 1 (within the text; none at
// LastPos + 1) become cells (even length, may be empty). The text behind moves, LastPos, the block marks and
// the bookmarks follow, the undo history records it, and NoteTextChanged ends it. The caller has made sure
// that the result fits the buffer.
void ReplaceRun(Editor& ed, TextPos p, std::int32_t oldCells, std::span<const std::uint8_t> cells);

// The insertion recipe: n packed bytes at p (0 <= p <= LastPos + 1, n even). False, with the
// buffer-full message, when they do not fit; then nothing changes. An empty span changes nothing.
bool InsertCells(Editor& ed, TextPos p, std::span<const std::uint8_t> cells);

// The deletion recipe: removes the cells p .. q (p <= q <= LastPos).
void DeleteCells(Editor& ed, TextPos p, TextPos q);

// What every text change ends with: the cells-in-use label and DocumentSaved := false.
void NoteTextChanged(Editor& ed);

}  // namespace rxm
