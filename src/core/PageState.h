// Where the current page lies in the text, and where its cells lie in pixels: the records the layout fills.
#pragma once

#include <cstdint>
#include <vector>

#include "core/TextBuffer.h"

namespace rxm {

inline constexpr int kPageStartEntries = 9999;

struct PageMap {
  std::vector<TextPos> pageStarts;      // PageStarts: entry n-1 is the first cell of page n; grows as pages are entered
  std::int32_t currentPage = 1;         // CurrentPage, 1-based (a long text of short lines passes 65,535 pages)
  TextPos pageStart = 0;                // PageStart: first cell of the current page
  TextPos pageEnd = 0;                  // PageEnd: first cell after the current page
  bool pageFull = false;                // PageFull: all lines used, a next page may exist
  std::vector<std::int16_t> lineCells;  // LineCells: cells laid out per line, GyouSuu + 1 entries
  std::int16_t firstEmptyLine = 0;      // FirstEmptyLine: first line with no cell
};

inline constexpr std::int16_t kScrollBarHeight = 17;

struct PageGeometry {
  std::int16_t cellWidth = 16;          // CellWidth: full-width character width of the body font
  std::int16_t cellHeight = 16;         // CellHeight: line height of the body font
  std::int16_t vertGlyphWidth = 16;     // VertGlyphWidth: the box a vertical glyph is drawn in
  std::int16_t vertGlyphHeight = 16;    // VertGlyphHeight: its height
  std::int16_t columnPitch = 24;        // ColumnPitch = CellWidth + HSpace
  std::int16_t rowPitch = 18;           // RowPitch = CellHeight + VSpace
  std::int32_t pageWidth = 488;         // PageWidth = ColumnPitch * GyouSuu + HSpace
  std::vector<std::int16_t> charX;      // CharX[line]: left edge of the character box, GyouSuu entries
  std::vector<std::int16_t> vertCharX;  // VertCharX[line]: origin of vertical glyphs, GyouSuu entries
  std::vector<std::int16_t> charY;      // CharY[cell]: top edge of the character box, KetaSuu + 1 entries
  std::vector<std::int16_t> ruleX;      // RuleX[e]: e-th vertical rule from the left, GyouSuu + 1 entries
  std::vector<std::int16_t> ruleY;      // RuleY[k]: k-th horizontal rule from the top, KetaSuu + 2 entries
  std::int16_t centreMarkX = 0;         // CentreMarkX: the centre mark below the grid
  std::int16_t centreMarkY = 0;         // CentreMarkY: the row below the last cell
  std::int16_t statusY = 0;             // StatusY: top of the status row
  std::int16_t insertLabelX = 0;        // InsertLabelX: the insert label, at the left ruled line
  std::int16_t pageNumberX = 0;         // PageNumberX: the four-digit page number
  std::int16_t positionX = 0;           // PositionX: the line:cell display, ending at the right ruled line
  std::uint16_t maxKetaSuu = 0;         // MaxKetaSuu: the 16-bit limit as computed (may be a negative one)
  std::uint16_t maxGyouSuu = 0;         // MaxGyouSuu: the most lines the screen is wide enough for
  std::uint16_t maxVSpace = 0;          // MaxVSpace: the widest cell spacing the screen is tall enough for
  std::uint16_t maxHSpace = 0;          // MaxHSpace: the widest line spacing the screen is wide enough for
  int windowWidth = 32767;              // recorded outer size: the largest the window may become
  int windowHeight = 32767;
};

}  // namespace rxm
