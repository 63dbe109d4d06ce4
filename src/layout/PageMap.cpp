#include "layout/PageMap.h"

#include <algorithm>

#include "core/Editor.h"

namespace rxm {

namespace {

struct WalkEnd {
  TextPos end;  // the first cell after the page
  bool full;    // every line used, or the text ends just below the last cell of the last line
};

// The layout walk, the one place page breaks are decided. There is no line-breaking rule: a line with
// KetaSuu cells ends whatever follows, except that a newline right after a full line is pulled up into it.
template <class Visit>
WalkEnd Walk(const Editor& ed, Visit&& visit) {
  const TextBuffer& text = ed.text;
  const TextPos last = ed.state.lastPos;
  const int cells = ed.settings.ketaSuu;
  const int lines = ed.settings.gyouSuu;
  TextPos p = ed.page.pageStart;
  for (int j = 0; j < lines; ++j) {
    for (int k = 0; k <= cells; ++k) {
      if (p > last) return {p, j == lines - 1 && k == cells};
      const bool newline = text.IsNewline(p);
      if (k < cells) {
        visit(LaidCell{static_cast<std::int16_t>(j), static_cast<std::int16_t>(k), p});
        ++p;
        if (newline) break;
      } else if (newline) {
        visit(LaidCell{static_cast<std::int16_t>(j), static_cast<std::int16_t>(k), p});
        ++p;
      }
    }
  }
  return {p, true};
}

}  // namespace

bool CanWalkOn(const PageMap& page) { return page.pageFull && page.pageEnd > page.pageStart; }

void MeasurePage(Editor& ed, const CellVisitor& visit) {
  const WalkEnd w = visit ? Walk(ed, visit) : Walk(ed, [](const LaidCell&) {});
  ed.page.pageEnd = w.end;
  ed.page.pageFull = w.full;
}

void LayoutPage(Editor& ed, const CellVisitor& visit) {
  PageMap& page = ed.page;
  page.lineCells.assign(static_cast<std::size_t>(ed.settings.gyouSuu) + 1, 0);
  const WalkEnd w = Walk(ed, [&](const LaidCell& c) {
    ++page.lineCells[static_cast<std::size_t>(static_cast<std::uint16_t>(c.line))];
    if (visit) visit(c);
  });
  page.pageEnd = w.end;
  page.pageFull = w.full;
  const auto empty = std::find(page.lineCells.begin(), page.lineCells.end(), 0);
  page.firstEmptyLine = static_cast<std::int16_t>(empty - page.lineCells.begin());
}

void NextPage(Editor& ed) {
  PageMap& page = ed.page;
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
  PageMap& page = ed.page;
  const std::int32_t shownPage = page.currentPage;
  const TextPos shownStart = page.pageStart;
  if (page.pageEnd <= last) {
    while (page.pageEnd <= last && CanWalkOn(page)) {
      NextPage(ed);
      MeasurePage(ed);
    }
  } else if (last < page.pageStart) {
    while (last < page.pageStart && page.currentPage > 1) {
      PreviousPage(ed);
      MeasurePage(ed);
    }
  }
  const std::int32_t count = page.currentPage;
  page.currentPage = shownPage;
  page.pageStart = shownStart;
  return count;
}

std::int32_t ScrollPosOfPageStart(const Editor& ed) {
  // A text of one cell or none would divide by zero; dividing by 1 keeps page 1 at the right end.
  const std::int64_t divisor = std::max<TextPos>(ed.state.lastPos, 1);
  return static_cast<std::int32_t>(101 - (100 * std::int64_t{ed.page.pageStart}) / divisor);
}

std::int32_t ScrollPosOfPage(const Editor& ed) {
  if (ed.page.pageFull) return ScrollPosOfPageStart(ed);
  return ed.page.currentPage > 1 ? 1 : 100;
}

TextPos TextPosOfScroll(const Editor& ed, std::int32_t pos) {
  const std::int64_t clamped = std::clamp(pos, 1, 101);
  return static_cast<TextPos>(std::int64_t{ed.state.lastPos} * (101 - clamped) / 100);
}

}  // namespace rxm
