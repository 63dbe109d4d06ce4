/*
 * Turns the screen size, font metrics and spacings into the page's pixel layout, kept in
 * ed.geometry. ComputeGeometryLimits may lower the line and cell counts in the settings, so it
 * belongs before MeasureCells, which derives the page width from the line count. The table
 * builders and PageClientSize then read the stored pitches, so a changed count, spacing or font
 * needs these steps run again.
 */
#include "layout/PageGeometry.h"

#include "core/Editor.h"

namespace rxm {

namespace {

// Pixel values are 16-bit; wider intermediates keep sums of in-range values exact before the cut.
constexpr std::int16_t To16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// num div den truncating toward zero, in 16 bits; a zero divisor (a font of no height) gives no room.
constexpr std::int16_t Div16(std::int32_t num, std::int32_t den) { return den == 0 ? 0 : To16(num / den); }

}  // namespace

std::int16_t ColumnPitch(std::int16_t cellWidth, std::uint16_t hSpace) { return To16(cellWidth + hSpace); }

std::int16_t RowPitch(std::int16_t cellHeight, std::uint16_t vSpace) { return To16(cellHeight + vSpace); }

// Each line brings one gap with it and the last hSpace closes the far edge: 42 lines at pitch 24
// with gap 8 give 1016.
std::int32_t PageWidth(std::int16_t columnPitch, std::uint16_t gyouSuu, std::uint16_t hSpace) {
  return std::int32_t{columnPitch} * gyouSuu + hSpace;
}

// Solves the page height for the cell count, after setting aside the closing gap, two character
// rows below the grid and the scroll bar: (768 - 8 - 16 - 16 - 16) / 24 gives 29.
std::int16_t MaxKetaSuuFor(std::int16_t screenHeight, std::int16_t charHeight, std::int16_t vSpace,
                           std::int16_t scrollBarHeight) {
  return Div16(To16(screenHeight - vSpace - charHeight - charHeight - scrollBarHeight), To16(charHeight + vSpace));
}

// The same sum solved for the gap; n cells have n + 1 gaps, hence the divisor. With 29 cells of
// 16: (768 - 464 - 48) / 30 gives 8.
std::int16_t MaxVSpaceFor(std::int16_t screenHeight, std::int16_t charHeight, std::int16_t ketaSuu,
                          std::int16_t scrollBarHeight) {
  return Div16(To16(screenHeight - ketaSuu * charHeight - charHeight - charHeight - scrollBarHeight),
               To16(ketaSuu + 1));
}

std::int16_t MaxGyouSuuFor(std::int16_t screenWidth, std::int16_t charWidth, std::int16_t hSpace) {
  return Div16(To16(screenWidth - hSpace), To16(hSpace + charWidth));
}

std::int16_t MaxHSpaceFor(std::int16_t screenWidth, std::int16_t charWidth, std::int16_t gyouSuu) {
  return Div16(To16(screenWidth - gyouSuu * charWidth), To16(gyouSuu + 1));
}

void ComputeGeometryLimits(Editor& ed, ScreenSize screen, FontMetrics bodyFont) {
  Settings& s = ed.settings;
  PageGeometry& g = ed.geometry;
  g.maxKetaSuu =
      static_cast<std::uint16_t>(MaxKetaSuuFor(screen.height, bodyFont.height, To16(s.vSpace), kScrollBarHeight));
  g.maxGyouSuu = static_cast<std::uint16_t>(MaxGyouSuuFor(screen.width, bodyFont.width, To16(s.hSpace)));
  if (g.maxKetaSuu < s.ketaSuu) s.ketaSuu = g.maxKetaSuu;
  if (g.maxGyouSuu < s.gyouSuu) s.gyouSuu = g.maxGyouSuu;
  // The spacing maxima use the counts just cut; taken earlier, they would be too small for the
  // page that results.
  g.maxVSpace =
      static_cast<std::uint16_t>(MaxVSpaceFor(screen.height, bodyFont.height, To16(s.ketaSuu), kScrollBarHeight));
  g.maxHSpace = static_cast<std::uint16_t>(MaxHSpaceFor(screen.width, bodyFont.width, To16(s.gyouSuu)));
}

void MeasureCells(Editor& ed, FontMetrics bodyFont, FontMetrics verticalFont) {
  PageGeometry& g = ed.geometry;
  const Settings& s = ed.settings;
  g.cellWidth = bodyFont.width;
  g.cellHeight = bodyFont.height;
  g.vertGlyphWidth = verticalFont.width;
  g.vertGlyphHeight = verticalFont.height;
  g.columnPitch = ColumnPitch(g.cellWidth, s.hSpace);
  g.rowPitch = RowPitch(g.cellHeight, s.vSpace);
  g.pageWidth = PageWidth(g.columnPitch, s.gyouSuu, s.hSpace);
}

void BuildCharTables(Editor& ed) {
  PageGeometry& g = ed.geometry;
  const Settings& s = ed.settings;
  const int lines = s.gyouSuu;
  const int cells = s.ketaSuu;
  g.charX.resize(lines);
  g.vertCharX.resize(lines);
  // With 3 lines, pitch 24 and gap 8, charX becomes 56, 32, 8.
  for (int j = 0; j < lines; ++j) {
    // Line 0 is the rightmost column.
    g.charX[j] = To16(s.hSpace + g.columnPitch * (lines - 1 - j));
    g.vertCharX[j] = To16(g.charX[j] + g.vertGlyphWidth);
  }
  // One entry more than the cells: the last is the row below the grid, where the centre mark goes.
  g.charY.resize(cells + 1);
  for (int k = 0; k <= cells; ++k) g.charY[k] = To16(s.vSpace + g.rowPitch * k);

  g.centreMarkX = To16(g.pageWidth / 2 - g.cellWidth / 2);
  g.centreMarkY = g.charY[cells];
  g.statusY = To16(g.charY[cells] + g.cellHeight);
  g.insertLabelX = To16(s.hSpace / 2);
  g.pageNumberX = To16(g.pageWidth / 2 - g.cellWidth);
  // Seven half-width characters ending at the right ruled line.
  g.positionX = To16(g.columnPitch * lines + s.hSpace / 2 - 3 * g.cellWidth - g.cellWidth / 2);
}

void BuildRuleTables(Editor& ed) {
  PageGeometry& g = ed.geometry;
  const Settings& s = ed.settings;
  const int lines = s.gyouSuu;
  const int cells = s.ketaSuu;
  g.ruleX.resize(lines + 1);
  // Rules run left to right, against charX: line j stands between ruleX[lines - 1 - j] and
  // ruleX[lines - j].
  for (int e = 0; e <= lines; ++e) g.ruleX[e] = To16(s.hSpace / 2 + g.columnPitch * e);
  g.ruleY.resize(cells + 2);
  for (int k = 0; k <= cells; ++k) g.ruleY[k] = To16(s.vSpace / 2 + g.rowPitch * k);
  // The box of the position below the last cell.
  g.ruleY[cells + 1] = To16(g.ruleY[cells] + g.cellHeight + 1);
}

ClientSize PageClientSize(const PageGeometry& g, const Settings& s) {
  const std::int32_t grid = std::int32_t{g.rowPitch} * s.ketaSuu + s.vSpace;
  return {g.pageWidth, g.cellHeight + g.cellHeight + grid + kScrollBarHeight};
}

WindowPlace CentreMainWindow(ScreenSize screen, std::int32_t windowWidth, std::int32_t windowHeight,
                             std::int32_t clientHeight, std::int32_t frameHeight, std::int32_t captionHeight) {
  const std::int32_t left = (screen.width - windowWidth) / 2;
  // The subtracted part is the window's height above its client area, so the client area is
  // centred rather than the window: screen 768, client 700, window 740 and frame 8 give 34 - 32 =
  // 2.
  const std::int32_t top = (screen.height - clientHeight) / 2 - (windowHeight - clientHeight - frameHeight);
  return {left, top < -captionHeight ? -captionHeight : top};
}

}  // namespace rxm
