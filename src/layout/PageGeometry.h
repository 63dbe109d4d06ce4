// Pixel positions of the manuscript page in the main window's client area.
#pragma once

#include <cstdint>
#include <vector>

#include "core/PageState.h"
#include "core/Settings.h"

namespace rxm {

struct Editor;

// A font's cell as the platform measured it.
struct FontMetrics {
  std::int16_t width = 0;   // width of a full-width character
  std::int16_t height = 0;  // line height
};

struct ScreenSize {
  std::int16_t width = 0;  // pixels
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
