#include "render/PageMarks.h"

#include <algorithm>

namespace rxm {
namespace {

// A line from (x0, y0) up to, not including, (x1, y1).
void Line(Surface& s, int x0, int y0, int x1, int y1, ColorValue color) {
  const PixelPoint points[] = {{x0, y0}, {x1, y1}};
  s.Polyline(points, color);
}

// The rule tables have been built for the current settings.
bool HasRuleTables(const Editor& ed) {
  const PageGeometry& g = ed.geometry;
  return g.ruleX.size() == static_cast<std::size_t>(ed.settings.gyouSuu) + 1 &&
         g.ruleY.size() == static_cast<std::size_t>(ed.settings.ketaSuu) + 2;
}

}  // namespace

PixelRect RuledBox(const Editor& ed, int j, int k) {
  const int lines = ed.settings.gyouSuu;
  if (!HasRuleTables(ed) || j < 0 || j >= lines || k < 0 || k > ed.settings.ketaSuu) return {};
  const PageGeometry& g = ed.geometry;
  return {g.ruleX[lines - j - 1], g.ruleY[k], g.ruleX[lines - j], g.ruleY[k + 1]};
}

void DrawRuledGrid(const Editor& ed, Surface& s) {
  if (!HasRuleTables(ed)) return;
  const PageGeometry& g = ed.geometry;
  const int lines = ed.settings.gyouSuu;
  const int cells = ed.settings.ketaSuu;
  const ColorValue color = ed.settings.keiColorRef;
  for (int e = 0; e <= lines; ++e) Line(s, g.ruleX[e], g.ruleY[0], g.ruleX[e], g.ruleY[cells], color);
  for (int k = 0; k <= cells; ++k) Line(s, g.ruleX[0], g.ruleY[k], g.ruleX[lines], g.ruleY[k], color);
}

void DrawCellMarks(const Editor& ed, Surface& s, TextPos i, int j, int k) {
  const PixelRect box = RuledBox(ed, j, k);
  if (box.right <= box.left) return;
  const int l = box.left, r = box.right, t = box.top, b = box.bottom;
  const BlockMarks& marks = ed.state.marks;
  const ColorValue block = PaletteColor(ed.settings.blockColor);
  if (i == marks.begin) {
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
  const int used = std::clamp(ed.bookmarks.Count(), 0, kBookmarkSlots);
  for (int n = 0; n < used; ++n) {
    if (ed.bookmarks.slots[n] == i) Line(s, l, t, r, t, PaletteColor(ed.settings.shioriColor));
  }
}

void InvertSearchCell(const Editor& ed, Surface& s, TextPos i, int j, int k) {
  const SearchMatch& m = ed.searchMatch;
  if (m.mode == SearchMode::None || m.start < 0) return;
  if (i < m.start || i >= m.start + m.length) return;
  s.InvertRect(RuledBox(ed, j, k));
}

void DrawOffPageBlockMarks(const Editor& ed, Surface& s, TextPos start, TextPos end) {
  if (!HasRuleTables(ed)) return;
  const PageGeometry& g = ed.geometry;
  const TextPos b = ed.state.marks.begin;
  const TextPos e = ed.state.marks.end;
  const ColorValue color = PaletteColor(ed.settings.blockColor);
  const int half = g.ruleY[0] + (g.ruleY[1] - g.ruleY[0]) / 2;
  const int right = g.ruleX[ed.settings.gyouSuu];
  const int left = g.ruleX[0];
  if ((b >= 0 && b < start) || (e >= 0 && e < start)) Line(s, right, g.ruleY[0], right, half, color);
  if (b >= end || e >= end) Line(s, left, half, left, g.ruleY[1], color);
}

void InvertCaretBox(const Editor& ed, Surface& s) {
  s.InvertRect(RuledBox(ed, ed.state.caretLine, ed.state.caretCell));
}

}  // namespace rxm
