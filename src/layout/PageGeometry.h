// Pixel positions of the manuscript page in the main window's client area.
#pragma once

#include <cstdint>
#include <vector>

namespace rxm {

inline constexpr std::int16_t kScrollBarHeight = 17;

struct PageGeometry {
  std::int16_t cellWidth = 16;         // CellWidth: full-width character width of the body font
  std::int16_t cellHeight = 16;        // CellHeight: line height of the body font
  std::int16_t vertGlyphWidth = 16;    // VertGlyphWidth
  std::int16_t vertGlyphHeight = 16;   // VertGlyphHeight
  std::int16_t columnPitch = 24;       // ColumnPitch = CellWidth + HSpace
  std::int16_t rowPitch = 18;          // RowPitch = CellHeight + VSpace
  std::int32_t pageWidth = 488;        // PageWidth = ColumnPitch * GyouSuu + HSpace
  std::vector<std::int16_t> charX;     // CharX[line]: left edge of the character box
  std::vector<std::int16_t> vertCharX; // VertCharX[line]: origin of vertical glyphs
  std::vector<std::int16_t> charY;     // CharY[cell]: top edge of the character box
  std::vector<std::int16_t> ruleX;     // RuleX[e]: e-th vertical rule from the left
  std::vector<std::int16_t> ruleY;     // RuleY[k]: k-th horizontal rule from the top
  std::int16_t centreMarkX = 0, centreMarkY = 0, statusY = 0;
  std::int16_t insertLabelX = 0, pageNumberX = 0, positionX = 0;
  std::uint16_t maxKetaSuu = 0, maxGyouSuu = 0, maxVSpace = 0, maxHSpace = 0;
  int windowWidth = 32767;             // recorded outer size: the largest the window may become
  int windowHeight = 32767;
};

}  // namespace rxm
