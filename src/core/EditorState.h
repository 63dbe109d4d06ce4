// The editing state the commands and painters share: caret, block marks, bookmarks, search match.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/TextBuffer.h"

namespace rxm {

struct BlockMarks {
  TextPos begin = kNoPos;  // first cell of the block, -1 unset
  TextPos end = kNoPos;    // last cell of the block (inclusive), -1 unset
};

struct EditorState {
  TextPos lastPos = kNoPos;    // LastPos: last text cell, -1 for an empty text
  std::int16_t caretLine = 0;  // CaretLine: 0 = rightmost line of the page
  std::int16_t caretCell = 0;  // CaretCell: 0 = top cell; KetaSuu = just below the last cell
  BlockMarks marks;            // BlockMarks: the block's ends, -1 while unset
  bool documentSaved = true;   // DocumentSaved: unchanged since the last save, open or new
};

inline constexpr int kBookmarkSlots = 32;

struct BookmarkTable {
  std::array<TextPos, kBookmarkSlots> slots;  // used slots first, strictly increasing; -1 in the rest
  std::int16_t lastBookmark = -1;             // LastBookmark: index of the last used slot, -1 when none
  BookmarkTable() { slots.fill(kNoPos); }
  int Count() const { return lastBookmark + 1; }
};

// Empties used slot index (0 <= index <= lastBookmark): the later bookmarks move up a slot, the order stays.
inline void RemoveBookmarkSlot(BookmarkTable& table, int index) {
  const auto used = table.slots.begin() + table.lastBookmark + 1;
  std::copy(table.slots.begin() + index + 1, used, table.slots.begin() + index);
  table.slots[table.lastBookmark] = kNoPos;
  --table.lastBookmark;
}

enum class SearchMode : std::int16_t { None = 0, Search = 1, Replace = 2 };

struct SearchMatch {
  SearchMode mode = SearchMode::None;  // while not None every repaint erases first
  TextPos start = kNoPos;              // first cell of the current match
  std::int16_t length = 0;             // pattern length in cells
};

}  // namespace rxm
