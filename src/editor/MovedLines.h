// Repaints after an edit that moves the rest of the page by whole lines: the pixels of the lines that only
// moved are moved on the screen, the lines around them are drawn again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Editor.h"

namespace rxm {

// What the painters drew the page from before an edit: its layout and the marks on its cells.
struct PageBefore {
  TextPos pageStart = 0;
  std::vector<std::int16_t> lineCells;
  BlockMarks marks;
  BookmarkTable bookmarks;
};
PageBefore TakePageBefore(const Editor& ed);

// The new page's lines first .. last hold the cells (and marks) of the old page's lines first - shift ..
// last - shift, unchanged; none when last < first.
struct MovedLines {
  int first = 0;
  int last = -1;
  int shift = 0;  // +1: one line further on (to the left), -1: one line back
};

// The longest run of such lines from line from on, after delta cells were inserted at at (delta > 0) or
// the cells at .. at - delta - 1 deleted, and the page laid out again.
MovedLines FindMovedLines(const Editor& ed, const PageBefore& before, TextPos at, std::int32_t delta, int from);

// After that edit and that layout: repaints the strip from line from to the page's end, its pixels those of
// RepaintPageRect(StripToPageEnd(from)), moving the pixels of moved lines instead of drawing them again.
void RepaintToPageEnd(Editor& ed, const PageBefore& before, TextPos at, std::int32_t delta, int from);

}  // namespace rxm
