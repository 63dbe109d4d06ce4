#include "render/PagePainter.h"

#include <algorithm>
#include <charconv>

#include "layout/Hanging.h"
#include "layout/PageMap.h"
#include "render/CellClass.h"
#include "render/GlyphCaches.h"
#include "render/PageMarks.h"

namespace rxm {
namespace {

constexpr char kCentreMark[] = "\x81\xA3";           // ▲
constexpr char kInsertLabel[] = "\x91\x7D\x93\xFC";  // 挿入

bool SearchShown(const Editor& ed) { return ed.searchMatch.mode != SearchMode::None; }

std::string Bytes(std::uint8_t a, std::uint8_t b) { return {static_cast<char>(a), static_cast<char>(b)}; }

bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Everything a cell's drawing can touch: its ruled box with the marks on its rules (both inclusive), and a
// cell's size around its character box for glyphs that reach past their box.
PixelRect CellReach(const PageFrame& f, int j, int k) {
  const PixelPoint at = f.CharBox(j, k);
  PixelRect r{at.x - f.cellWidth, at.y - f.cellHeight, at.x + 2 * f.cellWidth, at.y + 2 * f.cellHeight};
  const PixelRect box = f.RuledBox(j, k);
  if (box.right > box.left) {
    r.left = std::min(r.left, box.left);
    r.top = std::min(r.top, box.top);
    r.right = std::max(r.right, box.right + 1);
    r.bottom = std::max(r.bottom, box.bottom + 1);
  }
  return r;
}

// The cell of its line whose character box a laid cell is drawn from: a hung cell's is the last cell, a
// newline's behind hung cells the place below it.
int DrawnPlace(const Editor& ed, const PageFrame& f, const LaidCell& c) {
  if (IsHungCell(ed, f, c.pos, c.cell)) return f.cells - 1;
  return std::min<int>(c.cell, f.cells);
}

// Text of the status row at x, in the body font, when it can reach area.
void StatusText(const Editor& ed, Surface& s, const PixelRect& area, int x, const std::string& text, bool opaque) {
  if (!Overlaps(TextReach(ed.geometry, x, ed.geometry.statusY, text.size()), area)) return;
  s.DrawText(x, ed.geometry.statusY, text, FontRole::Body, ed.settings.bodyFont.color, opaque, ed.settings.windowColor);
}

// The grid, every cell with its marks, the status row and the block marks off the page; of the cells and
// the status texts only those that can reach area, in the order of the whole page's paint.
void PaintFull(const Editor& ed, const PageFrame& f, Surface& s, const PixelRect& area) {
  const PageGeometry& g = ed.geometry;
  const Settings& set = ed.settings;
  if (set.keiDisplay) DrawRuledRows(f, s, set.keiColorRef, area);
  const PageBounds page = WalkPage(TextOf(ed), GridOf(ed), ed.page.pageStart, [&](const LaidCell& c) {
    if (!Overlaps(CellReach(f, c.line, DrawnPlace(ed, f, c)), area)) return;
    // A newline pulled up below a full line is drawn like any cell: its mark lands in the centre-mark row.
    DrawCellMarks(ed, f, s, c.pos, c.line, c.cell);
    DrawCell(ed, f, s, c.pos, c.line, c.cell);
    InvertSearchCell(ed, f, s, c.pos, c.line, c.cell);
  });
  if (Overlaps(TextReach(g, g.centreMarkX, g.centreMarkY, 2), area))
    s.DrawText(g.centreMarkX, g.centreMarkY, kCentreMark, FontRole::Body, set.bodyFont.color, false, 0);
  StatusText(ed, s, area, g.insertLabelX, kInsertLabel, true);
  StatusText(ed, s, area, g.pageNumberX, PageNumberText(ed.page.currentPage), true);
  if (ed.input.spotInputActive) s.InvertRect(CaretRuledBox(ed, f));
  DrawOffPageBlockMarks(ed, f, s, page.start, page.end);
  StatusText(ed, s, area, g.positionX, CaretPositionText(ed.state.caretLine, ed.state.caretCell), true);
}

// The cells' text and the page number, nothing else; FastDrawPage keeps the page map for the paging loop.
void PaintTextOnly(const Editor& ed, const PageFrame& f, Surface& s, const PixelRect& area) {
  const PageGeometry& g = ed.geometry;
  const Settings& set = ed.settings;
  // Every second page is skipped so that holding a key pages twice as fast.
  if (set.fastDisplayPage != 1 || ed.page.currentPage % 2 != 1) {
    const TextView text = TextOf(ed);
    WalkPage(text, GridOf(ed), ed.page.pageStart, [&](const LaidCell& c) {
      if (text.IsNewline(c.pos)) return;
      const int k = DrawnPlace(ed, f, c);
      const std::uint8_t first = text.bytes[2 * static_cast<std::size_t>(c.pos)];
      // User-defined and other codes from 0xF0 on are left blank rather than drawn slowly or wrongly.
      if (first >= 0xF0 || !Overlaps(CellReach(f, c.line, k), area)) return;
      PixelPoint at = f.CharBox(c.line, k);
      if (c.cell >= f.cells) at.y += HungDrop(f.cellHeight);
      s.DrawText(at.x, at.y, Bytes(first, text.bytes[2 * static_cast<std::size_t>(c.pos) + 1]), FontRole::Body,
                 set.bodyFont.color, false, 0);
    });
  }
  StatusText(ed, s, area, g.pageNumberX, PageNumberText(ed.page.currentPage), false);
}

}  // namespace

void RepaintPage(Editor& ed, bool erase) {
  if (ed.process.paintSuppressed) return;
  // Commands read LineCells, PageEnd and PageFull right after a repaint, before any paint event.
  LayoutPage(ed);
  ed.view().InvalidateWholePage(erase || ed.input.spotInputActive || SearchShown(ed));
  ShowCaretPosition(ed);
  ed.view().SetPageScrollPos(ScrollPosOfPage(ed));
}

void RepaintPageRect(Editor& ed, const PixelRect& rect) {
  if (ed.process.paintSuppressed) return;
  LayoutPage(ed);
  if (ed.input.spotInputActive || SearchShown(ed)) {
    ed.view().InvalidateWholePage(true);
  } else {
    ed.view().InvalidatePage(rect, true);
  }
  ShowCaretPosition(ed);
  ed.view().SetPageScrollPos(ScrollPosOfPage(ed));
}

void FastDrawPage(Editor& ed) {
  MeasurePage(ed);
  ed.view().PaintPageNow(PaintKind::TextOnly);
  ed.view().SetPageScrollPos(ScrollPosOfPageStart(ed));
}

void ShowCaretPosition(Editor& ed) { ed.view().InvalidatePage(CaretPositionRect(ed.geometry), false); }

void PaintPage(const Editor& ed, Surface& s, const PixelRect& area, PaintKind kind) {
  if (kind == PaintKind::Full && ed.process.paintSuppressed) return;
  s.SetClip(area);
  const PageFrame frame = ScreenFrame(ed);
  // Each paint draws its area afresh: drawing antialiased text over itself would thicken it. The grid's
  // vertical lines go down with the fill, the rest of the grid in PaintFull.
  if (kind == PaintKind::Full && ed.settings.keiDisplay && frame.HasCharTables()) {
    FillRuledArea(frame, s, ed.settings.windowColor, ed.settings.keiColorRef, area);
  } else {
    s.FillRect(area, ed.settings.windowColor);
  }
  if (!frame.HasCharTables()) return;
  if (kind == PaintKind::Full) {
    PaintFull(ed, frame, s, area);
  } else {
    PaintTextOnly(ed, frame, s, area);
  }
}

void DrawCell(const Editor& ed, const PageFrame& f, Surface& s, TextPos i, int j, int k) {
  if (IsHungCell(ed, f, i, k)) {
    DrawHungCell(ed, f, s, i, j);
    return;
  }
  k = std::min(k, f.cells);  // a newline behind hung cells
  if (!f.HasCharTables() || !f.OnGrid(j, k)) return;
  const Settings& set = ed.settings;
  const std::size_t b = 2 * static_cast<std::size_t>(i);
  const CellClass cell = ClassifyCell(ed.text.bytes[b], ed.text.bytes[b + 1], set.hankakuOhten);
  const PixelPoint at = f.CharBox(j, k);
  switch (cell.kind) {
    case CellKind::Newline:
      if (set.kaigyouMark) s.CopyGlyph(GlyphCache::Special, kNewlineMarkSlot, at);
      return;
    case CellKind::Special: s.CopyGlyph(GlyphCache::Special, cell.slot, at); return;
    case CellKind::FullWidth:
    case CellKind::HalfUpright:
      s.DrawText(at.x, at.y, Bytes(cell.first, cell.second), FontRole::Body, set.bodyFont.color, false, 0);
      return;
    case CellKind::HalfSideways:
      s.CopyGlyph(GlyphCache::HalfWidth, cell.first, at);
      s.CopyGlyph(GlyphCache::HalfWidth, cell.second, {at.x, at.y + f.lowerHalf});
      return;
  }
}


void DrawHungCell(const Editor& ed, const PageFrame& f, Surface& s, TextPos i, int j) {
  if (!f.HasCharTables() || !f.OnGrid(j, f.cells - 1)) return;
  const Settings& set = ed.settings;
  const std::size_t b = 2 * static_cast<std::size_t>(i);
  const CellClass cell = ClassifyCell(ed.text.bytes[b], ed.text.bytes[b + 1], set.hankakuOhten);
  const PixelPoint box = f.CharBox(j, f.cells - 1);
  const int x = box.x;
  const int y = box.y + HungDrop(f.cellHeight);
  // Drawn over the last cell's character, so never from the caches, whose copies are opaque.
  switch (cell.kind) {
    case CellKind::Newline: return;
    case CellKind::Special:
      DrawSpecialGlyph(ed, s, x, y, static_cast<std::uint16_t>(cell.first << 8 | cell.second));
      return;
    case CellKind::FullWidth:
    case CellKind::HalfUpright:
      s.DrawText(x, y, Bytes(cell.first, cell.second), FontRole::Body, set.bodyFont.color, false, 0);
      return;
    case CellKind::HalfSideways:
      // Both halves in the lower half, as the half-width cache would put the second one.
      for (const std::uint8_t half : {cell.first, cell.second}) {
        if (HalfWidthSlotKind(half) == HalfWidthSlot::Sideways)
          s.DrawText(x + 2, box.y + f.lowerHalf, std::string(1, static_cast<char>(half)), FontRole::Vertical,
                     set.bodyFont.color, false, 0);
      }
      return;
  }
}

PixelRect TextReach(const PageGeometry& g, int x, int y, std::size_t bytes) {
  const int n = static_cast<int>(bytes);
  return {x - g.cellWidth, y - g.cellHeight, x + (n + 1) * g.cellWidth, y + 2 * g.cellHeight};
}

namespace {

// v in at least width digits, zeros in front, as printf's %0*d writes it; paints ask for these texts many
// times over, and printf's machinery cost more than the rest of a status text's drawing.
void AppendZeroPadded(std::string& out, int v, int width) {
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, v < 0 ? -static_cast<long long>(v) : v);
  const int n = static_cast<int>(r.ptr - digits);
  if (v < 0) out += '-';
  out.append(static_cast<std::size_t>(std::max(0, width - n - (v < 0 ? 1 : 0))), '0');
  out.append(digits, r.ptr);
}

}  // namespace

std::string PageNumberText(std::int32_t page) {
  std::string text;
  AppendZeroPadded(text, static_cast<int>(page), 4);
  return text;
}

std::string CaretPositionText(int caretLine, int caretCell) {
  std::string text;
  AppendZeroPadded(text, caretLine + 1, 3);
  text += ':';
  AppendZeroPadded(text, caretCell + 1, 3);
  return text;
}

PixelRect CaretPositionRect(const PageGeometry& g) {
  return {g.positionX, g.statusY, g.positionX + 4 * g.cellWidth, g.statusY + g.cellHeight};
}

}  // namespace rxm
