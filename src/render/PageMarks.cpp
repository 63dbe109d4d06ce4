/*
 * Draws the ruled grid, the block and bookmark marks and the inversions for a page whose positions
 * come from a PageFrame. The marks and inversions of a cell go to the box LaidBox picks, with
 * IsHungCell or CaretOnHungCell telling it whether the cell hangs. The overloads without a frame
 * build the screen's frame and forward to those that take one.
 */
#include "render/PageMarks.h"

#include <algorithm>

#include "render/CaretPlace.h"

namespace rxm {
namespace {

// A line from (x0, y0) up to, not including, (x1, y1).
void Line(Surface& s, int x0, int y0, int x1, int y1, ColorValue color) {
  const PixelPoint points[] = {{x0, y0}, {x1, y1}};
  s.Polyline(points, color);
}

}  // namespace

bool IsHungCell(const Editor& ed, const PageFrame& f, TextPos i, int k) {
  // Without the cells > 0 test, a grid with no cells would make a non-newline cell at k = 0 count
  // as hung.
  return k >= f.cells && f.cells > 0 && !ed.text.IsNewline(i);
}

PixelRect RuledBox(const Editor& ed, int j, int k) { return ScreenFrame(ed).RuledBox(j, k); }

void FillRuledArea(const PageFrame& f, Surface& s, ColorValue background, ColorValue color, const PixelRect& area) {
  if (!f.HasRuleTables()) {
    s.FillRect(area, background);
    return;
  }
  // The vertical lines stop at rule f.cells, the bottom of the last cell, so the place below it
  // gets no side lines.
  const int top = f.ruleY[0], bottom = f.ruleY[f.cells];
  const bool acrossRows = top < area.bottom && area.top < bottom;
  s.FillRuled(area, background, acrossRows ? f.ruleX.first(f.lines + 1) : std::span<const std::int16_t>(), top, bottom,
              color);
}

void DrawRuledRows(const PageFrame& f, Surface& s, ColorValue color, const PixelRect& area) {
  if (!f.HasRuleTables()) return;
  const int left = f.ruleX[0], right = f.ruleX[f.lines];
  if (left >= area.right || area.left >= right) return;
  for (int k = 0; k <= f.cells; ++k) {
    const int y = f.ruleY[k];
    // Half-open like the area itself: a row on the edge between two stacked areas belongs to the
    // lower one only.
    if (area.top <= y && y < area.bottom) Line(s, left, y, right, y, color);
  }
}

void DrawCellMarks(const Editor& ed, const PageFrame& f, Surface& s, TextPos i, int j, int k) {
  const PixelRect box = f.LaidBox(j, k, IsHungCell(ed, f, i, k));
  if (box.right <= box.left) return;
  const int l = box.left, r = box.right, t = box.top, b = box.bottom;
  const BlockMarks& marks = ed.state.marks;
  const ColorValue block = PaletteColor(ed.settings.blockColor);
  if (i == marks.begin) {
    // Line leaves out its end point, so the corner pixel at (r, t) comes from the vertical line
    // that starts there.
    Line(s, l, t, r, t, block);
    Line(s, r, t, r, b, block);
    Line(s, r - 1, t, r - 1, b, block);
  }
  if (i == marks.end) {
    Line(s, l, t, l, b, block);
    Line(s, l + 1, t, l + 1, b, block);
    Line(s, l, b, r, b, block);
  }
  if (!ed.settings.shioriDisplay) return;
  // Keeps n below kBookmarkSlots even if Count reports more.
  const int used = std::clamp(ed.bookmarks.Count(), 0, kBookmarkSlots);
  for (int n = 0; n < used; ++n) {
    if (ed.bookmarks.slots[n] == i) Line(s, l, t, r, t, PaletteColor(ed.settings.shioriColor));
  }
}

void DrawCellMarks(const Editor& ed, Surface& s, TextPos i, int j, int k) {
  DrawCellMarks(ed, ScreenFrame(ed), s, i, j, k);
}

void InvertSearchCell(const Editor& ed, const PageFrame& f, Surface& s, TextPos i, int j, int k) {
  const SearchMatch& m = ed.searchMatch;
  if (m.mode == SearchMode::None || m.start < 0) return;
  // The match is half-open: start 10 and length 3 cover cells 10, 11 and 12.
  if (i < m.start || i >= m.start + m.length) return;
  s.InvertRect(f.LaidBox(j, k, IsHungCell(ed, f, i, k)));
}

void InvertSearchCell(const Editor& ed, Surface& s, TextPos i, int j, int k) {
  InvertSearchCell(ed, ScreenFrame(ed), s, i, j, k);
}

void DrawOffPageBlockMarks(const Editor& ed, const PageFrame& f, Surface& s, TextPos start, TextPos end) {
  if (!f.HasRuleTables()) return;
  const TextPos b = ed.state.marks.begin;
  const TextPos e = ed.state.marks.end;
  const ColorValue color = PaletteColor(ed.settings.blockColor);
  const int top = f.ruleY[0], bottom = f.ruleY[1];
  const int half = top + (bottom - top) / 2;
  const int right = f.ruleX[f.lines];
  const int left = f.ruleX[0];
  // A negative mark would also be less than start, so it is ruled out first; a block that spans
  // the whole page gets both lines.
  if ((b >= 0 && b < start) || (e >= 0 && e < start)) Line(s, right, top, right, half, color);
  if (b >= end || e >= end) Line(s, left, half, left, bottom, color);
}

void DrawOffPageBlockMarks(const Editor& ed, Surface& s, TextPos start, TextPos end) {
  DrawOffPageBlockMarks(ed, ScreenFrame(ed), s, start, end);
}

void InvertCaretBox(const Editor& ed, Surface& s) {
  s.InvertRect(CaretRuledBox(ed, ScreenFrame(ed)));
}

PixelRect CaretRuledBox(const Editor& ed, const PageFrame& f) {
  return f.LaidBox(ed.state.caretLine, ed.state.caretCell, CaretOnHungCell(ed));
}

}  // namespace rxm
