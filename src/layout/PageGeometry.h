// Pixel positions of the manuscript page in the main window's client area.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/Settings.h"

namespace rxm {

struct Editor;

inline constexpr std::int16_t kScrollBarHeight = 17;

struct PageGeometry {
  std::int16_t cellWidth = 16;         // CellWidth: full-width character width of the body font
  std::int16_t cellHeight = 16;        // CellHeight: line height of the body font
  std::int16_t vertGlyphWidth = 16;    // VertGlyphWidth
  std::int16_t vertGlyphHeight = 16;   // VertGlyphHeight
  std::int16_t columnPitch = 24;       // ColumnPitch = CellWidth + HSpace
  std::int16_t rowPitch = 18;          // RowPitch = CellHeight + VSpace
  std::int32_t pageWidth = 488;        // PageWidth = ColumnPitch * GyouSuu + HSpace
  std::vector<std::int16_t> charX;     // CharX[line]: left edge of the character box, GyouSuu entries
  std::vector<std::int16_t> vertCharX; // VertCharX[line]: origin of vertical glyphs, GyouSuu entries
  std::vector<std::int16_t> charY;     // CharY[cell]: top edge of the character box, KetaSuu + 1 entries
  std::vector<std::int16_t> ruleX;     // RuleX[e]: e-th vertical rule from the left, GyouSuu + 1 entries
  std::vector<std::int16_t> ruleY;     // RuleY[k]: k-th horizontal rule from the top, KetaSuu + 2 entries
  std::int16_t centreMarkX = 0;        // CentreMarkX: the centre mark below the grid
  std::int16_t centreMarkY = 0;        // CentreMarkY
  std::int16_t statusY = 0;            // StatusY: top of the status row
  std::int16_t insertLabelX = 0;       // InsertLabelX: the insert label, at the left ruled line
  std::int16_t pageNumberX = 0;        // PageNumberX: the four-digit page number
  std::int16_t positionX = 0;          // PositionX: the line:cell display, ending at the right ruled line
  std::uint16_t maxKetaSuu = 0;        // MaxKetaSuu: the 16-bit limit as computed (may be a negative one)
  std::uint16_t maxGyouSuu = 0;        // MaxGyouSuu
  std::uint16_t maxVSpace = 0;         // MaxVSpace
  std::uint16_t maxHSpace = 0;         // MaxHSpace
  int windowWidth = 32767;             // recorded outer size: the largest the window may become
  int windowHeight = 32767;
};

// A font's cell as the platform measured it.
struct FontMetrics {
  std::int16_t width = 0;   // width of a full-width character
  std::int16_t height = 0;  // line height
};

struct ScreenSize {
  std::int16_t width = 0;   // pixels
  std::int16_t height = 0;
};

// The main window's client area that holds exactly one page.
struct ClientSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The main window's top-left corner on the screen.
struct WindowPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
};

// The column and row pitches and the page width from cell metrics and spacings.
std::int16_t ColumnPitch(std::int16_t cellWidth, std::uint16_t hSpace);
std::int16_t RowPitch(std::int16_t cellHeight, std::uint16_t vSpace);
std::int32_t PageWidth(std::int16_t columnPitch, std::uint16_t gyouSuu, std::uint16_t hSpace);

// The largest settings that still fit the screen, in 16-bit arithmetic; 0 when the divisor is 0.
std::int16_t MaxKetaSuuFor(std::int16_t screenHeight, std::int16_t charHeight, std::int16_t vSpace,
                           std::int16_t scrollBarHeight);
std::int16_t MaxVSpaceFor(std::int16_t screenHeight, std::int16_t charHeight, std::int16_t ketaSuu,
                          std::int16_t scrollBarHeight);
std::int16_t MaxGyouSuuFor(std::int16_t screenWidth, std::int16_t charWidth, std::int16_t hSpace);
std::int16_t MaxHSpaceFor(std::int16_t screenWidth, std::int16_t charWidth, std::int16_t gyouSuu);

// Fills the four maxima from the screen and the body font and cuts KetaSuu and GyouSuu down to theirs
// (compared unsigned, so a negative maximum cuts nothing).
void ComputeGeometryLimits(Editor& ed, ScreenSize screen, FontMetrics bodyFont);

// Stores the body and vertical font metrics and the pitches and page width derived from them.
void MeasureCells(Editor& ed, FontMetrics bodyFont, FontMetrics verticalFont);

// Fills CharX, VertCharX, CharY and the status-row positions from the measured cells and the settings.
void BuildCharTables(Editor& ed);

// Fills RuleX and RuleY from the measured cells and the settings.
void BuildRuleTables(Editor& ed);

// The client area of one page: the grid, the centre-mark row, the status row and the scroll bar strip.
ClientSize PageClientSize(const PageGeometry& g, const Settings& s);

// Where the window goes so that its client area is centred; the caption may leave the screen, nothing else.
WindowPlace CentreMainWindow(ScreenSize screen, std::int32_t windowWidth, std::int32_t windowHeight,
                             std::int32_t clientHeight, std::int32_t frameHeight, std::int32_t captionHeight);

}  // namespace rxm
