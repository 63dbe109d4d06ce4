#include "layout/PageLayout.h"

#include <algorithm>

namespace rxm {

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
