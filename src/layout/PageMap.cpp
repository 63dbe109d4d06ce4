/*
 * Moves the editor's page record through the text by running the layout walk again from a page's
 * start. Going forward, a page begins where the one before it ended; going back, its start is read
 * from pageStarts, since the walk runs one way only. NextPage and PreviousPage change just the
 * number and the start, so MeasurePage or LayoutPage must follow before pageEnd or pageFull is
 * relied on. The scroll functions convert between a start and its share of lastPos.
 */
#include "layout/PageMap.h"

#include <algorithm>

#include "core/Editor.h"

namespace rxm {

TextView TextOf(const Editor& ed) { return {ed.text.bytes.get(), ed.state.lastPos}; }

PageGrid GridOf(const Editor& ed) {
  return {ed.settings.ketaSuu, ed.settings.gyouSuu, ed.options.hangingPunctuation};
}

PageBounds BoundsOf(const PageMap& page) { return {page.pageStart, page.pageEnd, page.pageFull}; }

bool CanWalkOn(const PageMap& page) { return CanWalkOn(BoundsOf(page)); }

void MeasurePage(Editor& ed, CellVisitorRef visit) {
  const PageBounds b = visit ? WalkPage(TextOf(ed), GridOf(ed), ed.page.pageStart, visit)
                             : WalkPage(TextOf(ed), GridOf(ed), ed.page.pageStart);
  ed.page.pageEnd = b.end;
  ed.page.pageFull = b.full;
}

void LayoutPage(Editor& ed, CellVisitorRef visit) {
  PageLayout layout = LayOutPageAt(TextOf(ed), GridOf(ed), ed.page.pageStart, visit);
  PageMap& page = ed.page;
  page.pageEnd = layout.bounds.end;
  page.pageFull = layout.bounds.full;
  page.lineCells = std::move(layout.lineCells);
  page.firstEmptyLine = layout.firstEmptyLine;
}

void NextPage(Editor& ed) {
  PageMap& page = ed.page;
  // pageEnd must already be measured for the current page, or the new page starts at the wrong
  // cell.
  page.pageStart = page.pageEnd;
  ++page.currentPage;
  const auto index = static_cast<std::size_t>(page.currentPage - 1);
  if (page.pageStarts.size() <= index) page.pageStarts.resize(index + 1);
  page.pageStarts[index] = page.pageStart;
}

void PreviousPage(Editor& ed) {
  PageMap& page = ed.page;
  if (page.currentPage <= 1) return;
  --page.currentPage;
  page.pageStart = page.pageStarts[static_cast<std::size_t>(page.currentPage - 1)];
}

void SeekPage(Editor& ed, TextPos target) {
  PageMap& page = ed.page;
  if (target >= page.pageEnd) {
    while (target >= page.pageEnd && CanWalkOn(page)) {
      NextPage(ed);
      MeasurePage(ed);
    }
  } else if (target < page.pageStart) {
    while (target < page.pageStart && page.currentPage > 1) {
      PreviousPage(ed);
      MeasurePage(ed);
    }
  }
}

TextPos CellTextPos(const Editor& ed, int line, int cell) {
  const std::vector<std::int16_t>& counts = ed.page.lineCells;
  const auto before = std::min(static_cast<std::size_t>(std::max(line, 0)), counts.size());
  TextPos pos = ed.page.pageStart;
  for (std::size_t j = 0; j < before; ++j) pos += counts[j];
  return pos + cell;
}

std::int32_t CountPages(Editor& ed) {
  const TextPos last = ed.state.lastPos;
  if (last < 0) return 0;
  const PageMap& page = ed.page;
  std::int32_t count = page.currentPage;
  if (last < page.pageStart) {
    // The text was cut short before the displayed page: back to the recorded page that holds its end.
    TextPos start = page.pageStart;
    while (last < start && count > 1) {
      --count;
      start = page.pageStarts[static_cast<std::size_t>(count - 1)];
    }
    return count;
  }
  const TextView text = TextOf(ed);
  const PageGrid grid = GridOf(ed);
  PageBounds b = WalkPage(text, grid, page.pageStart);
  // With last 249 and pages of 100 cells from page 1, the ends run 100, 200, 250 and the count
  // stops at 3.
  while (b.end <= last && CanWalkOn(b)) {
    ++count;
    const auto index = static_cast<std::size_t>(count - 1);
    if (ed.page.pageStarts.size() <= index) ed.page.pageStarts.resize(index + 1);
    ed.page.pageStarts[index] = b.end;
    b = WalkPage(text, grid, b.end);
  }
  return count;
}

std::int32_t ScrollPosOfPageStart(const Editor& ed) {
  // A text of one cell or none would divide by zero; dividing by 1 keeps page 1 at the right end.
  const std::int64_t divisor = std::max<TextPos>(ed.state.lastPos, 1);
  // The division drops the fraction: with lastPos 200, a page starting at 50 gives 101 - 25 = 76.
  return static_cast<std::int32_t>(101 - (100 * std::int64_t{ed.page.pageStart}) / divisor);
}

std::int32_t ScrollPosOfPage(const Editor& ed) {
  if (ed.page.pageFull) return ScrollPosOfPageStart(ed);
  // The text ends on a page that is not full, whatever its start: 1, or 100 when it is page 1.
  return ed.page.currentPage > 1 ? 1 : 100;
}

TextPos TextPosOfScroll(const Editor& ed, std::int32_t pos) {
  const std::int64_t clamped = std::clamp(pos, 1, 101);
  // Position 76 with lastPos 200 gives 200 * 25 / 100 = 50, and 101 gives 0.
  return static_cast<TextPos>(std::int64_t{ed.state.lastPos} * (101 - clamped) / 100);
}

}  // namespace rxm
