#include "editor/MovedLines.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "editor/PageCells.h"
#include "editor/RepaintStrips.h"
#include "editor/TextPrimitives.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

// The first cell of each line and the first after the page, from a page start and its LineCells.
std::vector<TextPos> LineStarts(TextPos start, const std::vector<std::int16_t>& counts, int lines) {
  std::vector<TextPos> s(static_cast<std::size_t>(lines) + 1, start);
  for (int j = 0; j < lines; ++j) s[j + 1] = s[j] + LineCellCount(counts, j);
  return s;
}

// Every mark stands on the character it stood on before: the moved cells carry theirs along.
bool MarksFollowed(const Editor& ed, const PageBefore& b, TextPos at, std::int32_t delta) {
  // A block that lost its begin loses its end too, which then vanishes from a line that only moved.
  if (ed.state.marks.begin != ShiftedMark(b.marks.begin, at, delta) ||
      ed.state.marks.end != ShiftedMark(b.marks.end, at, delta))
    return false;
  std::vector<TextPos> kept;
  for (int i = 0; i < std::clamp(b.bookmarks.Count(), 0, kBookmarkSlots); ++i) {
    const TextPos m = ShiftedMark(b.bookmarks.slots[static_cast<std::size_t>(i)], at, delta);
    if (m != kNoPos) kept.push_back(m);
  }
  return static_cast<int>(kept.size()) == ed.bookmarks.Count() &&
         std::equal(kept.begin(), kept.end(), ed.bookmarks.slots.begin());
}

// Lines a column pitch apart: a line's pixels are the next one's moved by that pitch.
bool EvenlyRuled(const PageGeometry& g, int lines) {
  if (lines <= 0 || g.ruleX.size() != static_cast<std::size_t>(lines) + 1) return false;
  for (std::size_t e = 1; e < g.ruleX.size(); ++e)
    if (g.ruleX[e] - g.ruleX[e - 1] != g.columnPitch) return false;
  return true;
}

// What the page draws at fixed places whatever its lines hold: the centre mark and the status row's texts,
// each with a cell to spare on every side, as the painter reaches them.
std::vector<PixelRect> FixedTexts(const Editor& ed) {
  const PageGeometry& g = ed.geometry;
  const auto reach = [&](int x, int y, std::size_t bytes) { return TextReach(g, x, y, bytes); };
  return {reach(g.centreMarkX, g.centreMarkY, 2), reach(g.insertLabelX, g.statusY, 4),
          reach(g.pageNumberX, g.statusY, PageNumberText(ed.page.currentPage).size()),
          reach(g.positionX, g.statusY, CaretPositionText(ed.state.caretLine, ed.state.caretCell).size())};
}

void InvalidateWithin(Editor& ed, PixelRect r, const PixelRect& area) {
  r = {std::max(r.left, area.left), std::max(r.top, area.top), std::min(r.right, area.right),
       std::min(r.bottom, area.bottom)};
  if (r.left < r.right && r.top < r.bottom) ed.view().InvalidatePage(r, true);
}

}  // namespace

PageBefore TakePageBefore(const Editor& ed) {
  return {ed.page.pageStart, ed.page.lineCells, ed.state.marks, ed.bookmarks};
}

MovedLines FindMovedLines(const Editor& ed, const PageBefore& before, TextPos at, std::int32_t delta, int from) {
  MovedLines best;
  const int lines = LinesPerPage(ed);
  if (delta == 0 || ed.page.pageStart != before.pageStart || !MarksFollowed(ed, before, at, delta)) return best;
  const std::vector<TextPos> was = LineStarts(before.pageStart, before.lineCells, lines);
  const std::vector<TextPos> now = LineStarts(ed.page.pageStart, ed.page.lineCells, lines);
  // The old text from here on is the new one delta cells further on.
  const TextPos kept = delta > 0 ? at : at - delta;
  for (const int shift : {1, -1}) {
    int first = -1;
    bool text = false;  // a run of empty lines alone is not worth moving
    for (int j = std::max(from, 0); j <= lines; ++j) {
      const int i = j - shift;
      const auto u = static_cast<std::size_t>(i), v = static_cast<std::size_t>(j);
      const bool moved = j < lines && i >= 0 && i < lines && was[u] >= kept && now[v] == was[u] + delta &&
                         LineCellCount(ed, j) == LineCellCount(before.lineCells, i);
      if (moved && first < 0) first = j, text = false;
      if (moved) text = text || LineCellCount(ed, j) > 0;
      if (!moved && first >= 0) {
        if (text && j - 1 - first > best.last - best.first) best = {first, j - 1, shift};
        first = -1;
      }
    }
  }
  return best;
}

void RepaintToPageEnd(Editor& ed, const PageBefore& before, TextPos at, std::int32_t delta, int from) {
  LayoutPage(ed);
  const MovedLines m = FindMovedLines(ed, before, at, delta, from);
  const PageGeometry& g = ed.geometry;
  const int lines = LinesPerPage(ed);
  // The spot input and a search match invert boxes that do not move with the text: the whole page is drawn.
  // The first and last moved lines are drawn again too, for what their new neighbours reach into them.
  if (m.last - m.first < 2 || ed.process.paintSuppressed || ed.input.spotInputActive ||
      ed.searchMatch.mode != SearchMode::None || !EvenlyRuled(g, lines)) {
    RepaintPageRect(ed, StripToPageEnd(ed, from));
    return;
  }
  const int dx = -m.shift * g.columnPitch;
  // Between the rules the first and last moved lines share with the lines moved with them.
  const PixelRect inner{g.ruleX[static_cast<std::size_t>(lines - m.last)] + 1, 0,
                        g.ruleX[static_cast<std::size_t>(lines - 1 - m.first)], g.statusY + 1};
  ed.view().MovePage({std::min(inner.left, inner.left - dx), 0, std::max(inner.right, inner.right - dx), inner.bottom},
                     dx);
  RepaintPageRect(ed, LineStrip(ed, from, m.first, false));
  ed.view().InvalidatePage(StripToPageEnd(ed, m.last), true);
  for (const PixelRect& f : FixedTexts(ed)) {
    InvalidateWithin(ed, f, inner);
    InvalidateWithin(ed, {f.left + dx, f.top, f.right + dx, f.bottom}, inner);
  }
}

}  // namespace rxm
