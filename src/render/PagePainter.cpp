#include "render/PagePainter.h"

#include <cstdio>

#include "layout/PageMap.h"
#include "render/GlyphCaches.h"
#include "render/PageMarks.h"

namespace rxm {
namespace {

constexpr char kCentreMark[] = "\x81\xA3";           // ▲
constexpr char kInsertLabel[] = "\x91\x7D\x93\xFC";  // 挿入

bool SearchShown(const Editor& ed) { return ed.searchMatch.mode != SearchMode::None; }

// The character tables match the settings once the geometry has been built for them.
bool HasCharTables(const Editor& ed) {
  const PageGeometry& g = ed.geometry;
  return g.charX.size() == ed.settings.gyouSuu && g.charY.size() == static_cast<std::size_t>(ed.settings.ketaSuu) + 1;
}

// Half-width bytes that the body font would take for something else (control bytes, lead bytes) show as spaces.
std::uint8_t UprightFirst(std::uint8_t b) { return b < 0x20 || b == 0x80 || b >= 0xFD ? 0x20 : b; }
std::uint8_t UprightSecond(std::uint8_t b) { return b < 0x20 || (b >= 0x80 && b <= 0x9F) || b >= 0xE0 ? 0x20 : b; }

std::string Bytes(std::uint8_t a, std::uint8_t b) { return {static_cast<char>(a), static_cast<char>(b)}; }

// Text of the status row at x, in the body font.
void StatusText(const Editor& ed, Surface& s, int x, const std::string& text, bool opaque) {
  s.DrawText(x, ed.geometry.statusY, text, FontRole::Body, ed.settings.bodyFont.color, opaque, ed.settings.windowColor);
}

// The grid, every cell with its marks, the status row and the block marks off the page.
void PaintFull(Editor& ed, Surface& s) {
  const PageGeometry& g = ed.geometry;
  const Settings& set = ed.settings;
  if (set.keiDisplay) DrawRuledGrid(ed, s);
  LayoutPage(ed, [&](const LaidCell& c) {
    // A newline pulled up below a full line is drawn like any cell: its mark lands in the centre-mark row.
    DrawCellMarks(ed, s, c.pos, c.line, c.cell);
    DrawCell(ed, s, c.pos, c.line, c.cell);
    InvertSearchCell(ed, s, c.pos, c.line, c.cell);
  });
  s.DrawText(g.centreMarkX, g.centreMarkY, kCentreMark, FontRole::Body, set.bodyFont.color, false, 0);
  StatusText(ed, s, g.insertLabelX, kInsertLabel, true);
  StatusText(ed, s, g.pageNumberX, PageNumberText(ed.page.currentPage), true);
  if (ed.input.spotInputActive) InvertCaretBox(ed, s);
  DrawOffPageBlockMarks(ed, s, ed.page.pageStart, ed.page.pageEnd);
  StatusText(ed, s, g.positionX, CaretPositionText(ed.state.caretLine, ed.state.caretCell), true);
}

// The cells' text and the page number, nothing else.
void PaintTextOnly(Editor& ed, Surface& s) {
  const PageGeometry& g = ed.geometry;
  const Settings& set = ed.settings;
  // Every second page is skipped so that holding a key pages twice as fast.
  if (set.fastDisplayPage == 1 && ed.page.currentPage % 2 == 1) {
    MeasurePage(ed);
  } else {
    const std::uint8_t* bytes = ed.text.bytes.get();
    MeasurePage(ed, [&](const LaidCell& c) {
      if (c.cell >= set.ketaSuu || ed.text.IsNewline(c.pos)) return;
      const std::uint8_t first = bytes[2 * static_cast<std::size_t>(c.pos)];
      // User-defined and other codes from 0xF0 on are left blank rather than drawn slowly or wrongly.
      if (first >= 0xF0) return;
      s.DrawText(g.charX[c.line], g.charY[c.cell], Bytes(first, bytes[2 * static_cast<std::size_t>(c.pos) + 1]),
                 FontRole::Body, set.bodyFont.color, false, 0);
    });
  }
  StatusText(ed, s, g.pageNumberX, PageNumberText(ed.page.currentPage), false);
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

void PaintPage(Editor& ed, Surface& s, const PixelRect& area, PaintKind kind) {
  if (kind == PaintKind::Full && ed.process.paintSuppressed) return;
  s.SetClip(area);
  // Each paint draws its area afresh: drawing antialiased text over itself would thicken it.
  s.FillRect(area, ed.settings.windowColor);
  if (!HasCharTables(ed)) return;
  if (kind == PaintKind::Full) {
    PaintFull(ed, s);
  } else {
    PaintTextOnly(ed, s);
  }
}

void DrawCell(const Editor& ed, Surface& s, TextPos i, int j, int k) {
  if (!HasCharTables(ed) || j < 0 || j >= ed.settings.gyouSuu || k < 0 || k > ed.settings.ketaSuu) return;
  const PageGeometry& g = ed.geometry;
  const Settings& set = ed.settings;
  const int x = g.charX[j];
  const int y = g.charY[k];
  const std::uint8_t first = ed.text.bytes[2 * static_cast<std::size_t>(i)];
  const std::uint8_t second = ed.text.bytes[2 * static_cast<std::size_t>(i) + 1];
  if (ed.text.IsNewline(i)) {
    if (set.kaigyouMark) s.CopyGlyph(GlyphCache::Special, kNewlineMarkSlot, {x, y});
    return;
  }
  if (IsLeadByte(first)) {
    const int slot = SpecialGlyphSlot(first, second);
    if (slot >= 0) {
      s.CopyGlyph(GlyphCache::Special, slot, {x, y});
    } else {
      s.DrawText(x, y, Bytes(first, second), FontRole::Body, set.bodyFont.color, false, 0);
    }
    return;
  }
  if (!set.hankakuOhten) {
    s.DrawText(x, y, Bytes(UprightFirst(first), UprightSecond(second)), FontRole::Body, set.bodyFont.color, false, 0);
    return;
  }
  if (first == 0x20 && second == 0x20) {
    s.DrawText(x, y, Bytes(first, second), FontRole::Body, set.bodyFont.color, false, 0);
    return;
  }
  s.CopyGlyph(GlyphCache::HalfWidth, first, {x, y});
  s.CopyGlyph(GlyphCache::HalfWidth, second, {x, y + g.cellHeight / 2 + g.cellHeight % 2});
}

std::string PageNumberText(std::int32_t page) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", static_cast<int>(page));
  return text;
}

std::string CaretPositionText(int caretLine, int caretCell) {
  char text[32];
  std::snprintf(text, sizeof text, "%03d:%03d", caretLine + 1, caretCell + 1);
  return text;
}

PixelRect CaretPositionRect(const PageGeometry& g) {
  return {g.positionX, g.statusY, g.positionX + 4 * g.cellWidth, g.statusY + g.cellHeight};
}

}  // namespace rxm
