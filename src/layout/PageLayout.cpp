#include "layout/PageLayout.h"

#include <algorithm>
#include <cstring>

namespace rxm {
namespace {

// The first newline cell in from .. to (inclusive, to <= LastPos), or to + 1 when there is none. A CR byte
// stands only in a newline cell or as a half-width control character, so the search stops rarely.
TextPos NextNewline(const TextView& text, TextPos from, TextPos to) {
  const std::uint8_t* begin = text.bytes + 2 * static_cast<std::size_t>(from);
  const std::uint8_t* end = text.bytes + 2 * (static_cast<std::size_t>(to) + 1);
  const std::uint8_t* at = begin;
  while (at < end) {
    const void* cr = std::memchr(at, kNewlineWord & 0xFF, static_cast<std::size_t>(end - at));
    if (!cr) break;
    const auto* b = static_cast<const std::uint8_t*>(cr);
    const auto offset = static_cast<std::size_t>(b - text.bytes);
    if (offset % 2 == 0 && b[1] == (kNewlineWord >> 8)) return static_cast<TextPos>(offset / 2);
    at = b + 1;
  }
  return to + 1;
}

}  // namespace

PageBounds WalkPage(const TextView& text, PageGrid grid, TextPos start) {
  const TextPos last = text.lastPos;
  TextPos p = start;
  for (int j = 0; j < grid.lines; ++j) {
    const bool lastLine = j == grid.lines - 1;
    if (grid.cells <= 0) {
      // A line of no cells takes only a newline, below it.
      if (p > last) return {start, p, lastLine};
      if (text.IsNewline(p)) ++p;
      continue;
    }
    if (p > last) return {start, p, false};
    const TextPos lineEnd = p + grid.cells - 1;  // the line's last cell, were it full
    const TextPos newline = NextNewline(text, p, std::min(lineEnd, last));
    if (newline <= std::min(lineEnd, last)) {
      p = newline + 1;  // the newline ends the line
      continue;
    }
    if (lineEnd >= last) return {start, last + 1, lineEnd == last && lastLine};
    p = lineEnd + 1;
    if (grid.hang) {
      for (int n = 0; n < kMaxHungCells && p <= last && text.Hangs(p); ++n) ++p;
      if (p > last) return {start, p, lastLine};
    }
    if (text.IsNewline(p)) ++p;  // pulled up below the full line
  }
  return {start, p, true};
}

PageLayout LayOutPageAt(const TextView& text, PageGrid grid, TextPos start, CellVisitorRef visit) {
  PageLayout layout;
  layout.lineCells.assign(static_cast<std::size_t>(std::max(grid.lines, 0)) + 1, 0);
  std::int16_t* counts = layout.lineCells.data();
  // The count is kept apart from the visitor so that a walk without one makes no indirect call per cell.
  if (visit) {
    layout.bounds = WalkPage(text, grid, start, [&](const LaidCell& c) {
      ++counts[static_cast<std::uint16_t>(c.line)];
      visit(c);
    });
  } else {
    layout.bounds =
        WalkPage(text, grid, start, [&](const LaidCell& c) { ++counts[static_cast<std::uint16_t>(c.line)]; });
  }
  const auto empty = std::find(layout.lineCells.begin(), layout.lineCells.end(), 0);
  layout.firstEmptyLine = static_cast<std::int16_t>(empty - layout.lineCells.begin());
  return layout;
}

}  // namespace rxm
