#include "print/PaperPainter.h"

#include <cstdio>
#include <string>

#include "layout/Hanging.h"
#include "layout/PageMap.h"
#include "render/CellClass.h"
#include "render/QuoteMarks.h"

namespace rxm {
namespace {

constexpr std::uint16_t kMinus = 0x817C;  // －

std::string Bytes(std::uint16_t code) { return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}; }

void Text(Surface& s, int x, int y, const std::string& cp932, FontRole face, ColorValue color) {
  s.DrawText(x, y, cp932, face, color, false, 0);
}

// The grid of the paper: uniform, with no spacing between cells or lines and no centre mark.
void DrawPaperGrid(const PrintGeometry& g, Surface& s, ColorValue pen) {
  for (const int y : g.ruleY) {
    const PixelPoint line[] = {{g.ruleX.front(), y}, {g.ruleX.back(), y}};
    s.Polyline(line, pen);
  }
  for (const int x : g.ruleX) {
    const PixelPoint line[] = {{x, g.ruleY.front()}, {x, g.ruleY.back()}};
    s.Polyline(line, pen);
  }
}

// A special character on paper, in canvas terms (x along the line, y across, toward the next line): the
// quotation marks go where the screen puts them, in the paper's square character box, and the turned minus
// uses the horizontal face.
void DrawPaperSpecial(const Editor& ed, const PrintGeometry& g, Surface& s, int x, int y, std::uint16_t code,
                      ColorValue color) {
  const Settings& set = ed.settings;
  if (code == kMinus && set.minusOhten) {
    Text(s, x, y, Bytes(code), FontRole::Body, color);
    return;
  }
  const QuotePlace place = PlaceQuote(set.quotationType, code, g.fontHeight, g.fontHeight);
  if (place.glyph != code) s.ShowsText(Bytes(code));
  Text(s, x + place.along, y - place.across, Bytes(place.glyph), FontRole::Vertical, color);
}

// The paper's cell painter. It shares the screen's classification; where paper differs from the screen:
// a newline prints no mark, special characters are drawn as text (no glyph cache) with the paper's
// quotation places, every character is in the vertical face, and half-width pairs are one string in it
// whatever HankakuOhten says. No block, bookmark or search marks.
// A cell hung below a full line is drawn in the lower half of the line's last cell, as on the screen.
void DrawPaperCell(const Editor& ed, const PrintGeometry& g, Surface& s, TextPos i, int j, int k, ColorValue color) {
  const std::size_t b = 2 * static_cast<std::size_t>(i);
  const CellClass cell = ClassifyCell(ed.text.bytes[b], ed.text.bytes[b + 1], false);
  const int cells = static_cast<int>(g.charX.size());
  const bool hung = k >= cells;
  const int x = g.charX[static_cast<std::size_t>(hung ? cells - 1 : k)] + (hung ? HungDrop(g.fontHeight) : 0);
  const int y = g.charY[static_cast<std::size_t>(j)];
  switch (cell.kind) {
    case CellKind::Newline: return;
    case CellKind::Special:
      DrawPaperSpecial(ed, g, s, x, y, static_cast<std::uint16_t>(cell.first << 8 | cell.second), color);
      return;
    case CellKind::FullWidth:
      Text(s, x, y, {static_cast<char>(cell.first), static_cast<char>(cell.second)}, FontRole::Vertical, color);
      return;
    case CellKind::HalfUpright:
    case CellKind::HalfSideways:
      if (cell.first == ' ' && cell.second == ' ') return;
      Text(s, x, y, {static_cast<char>(cell.first), static_cast<char>(cell.second)}, FontRole::Vertical, color);
      return;
  }
}

}  // namespace

void PrintPage(Editor& ed, const PrintGeometry& g, const PaperStyle& style, Surface& s) {
  const Settings& set = ed.settings;
  if (style.ruledLines) DrawPaperGrid(g, s, style.penColor);
  const PageGrid grid = GridOf(ed);
  const PageLayout layout = LayOutPageAt(TextOf(ed), grid, ed.page.pageStart, [&](const LaidCell& c) {
    // A newline pulled up below a full line has no cell on paper; a hung cell is drawn in the last one.
    if (c.cell < set.ketaSuu || (set.ketaSuu > 0 && !ed.text.IsNewline(c.pos)))
      DrawPaperCell(ed, g, s, c.pos, c.line, c.cell, style.textColor);
  });
  ed.page.pageEnd = layout.bounds.end;
  ed.page.pageFull = layout.bounds.full;
  ed.page.lineCells = layout.lineCells;
  ed.page.firstEmptyLine = layout.firstEmptyLine;
  if (style.pageNumbers) {
    const std::string digits = PaperPageNumber(ed.page.currentPage);
    for (std::size_t n = 0; n < 4; ++n) {
      Text(s, g.pageNumberX, g.pageNumberY[n], digits.substr(2 * n, 2), FontRole::Vertical, style.textColor);
    }
  }
}

std::string PaperPageNumber(std::int32_t page) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4d", static_cast<int>(page));
  std::string out;
  for (int n = 0; n < 4; ++n) out += Bytes(static_cast<std::uint16_t>(0x824F + (text[n] - '0')));  // ０ is 0x824F
  return out;
}

}  // namespace rxm
