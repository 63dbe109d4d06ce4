// The current page of the text: where it starts and ends and how its lines are filled.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/TextBuffer.h"

namespace rxm {

inline constexpr int kPageStartEntries = 9999;

struct PageMap {
  std::vector<TextPos> pageStarts;     // PageStarts: entry n-1 is the first cell of page n
  std::uint16_t currentPage = 1;       // CurrentPage, 1-based
  TextPos pageStart = 0;               // PageStart: first cell of the current page
  TextPos pageEnd = 0;                 // PageEnd: first cell after the current page
  bool pageFull = false;               // PageFull: all lines used, a next page may exist
  std::vector<std::int16_t> lineCells; // LineCells: cells laid out per line, GyouSuu + 1 entries
  std::int16_t firstEmptyLine = 0;     // FirstEmptyLine: first line with no cell
};

}  // namespace rxm
