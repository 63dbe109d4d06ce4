// The options dialog's four page bars (cells, lines and their spacings) and the limits each sets the other.
#pragma once

#include <cstdint>

#include "layout/PageGeometry.h"

namespace rxm {

// One bar: its value and its range; maximum is never below minimum.
struct GridBar {
  int value = 0;    // the setting the bar stands for
  int minimum = 0;  // the fixed lower limit
  int maximum = 0;  // the live upper limit
};

// The four bars as the dialog holds them.
struct OptionGrid {
  GridBar cells;        // KetaSuu, VScrlBar
  GridBar cellSpacing;  // VSpace, VSpcScrlBar
  GridBar lines;        // GyouSuu, HScrlBar (reversed)
  GridBar lineSpacing;  // HSpace, HSpcScrlBar (reversed)
};

// What the limits are computed from: the screen that shows the main window and the working font.
struct GridContext {
  ScreenSize screen;  // pixels, as the page geometry measures them
  FontMetrics font;   // the working font's cell
};

// The position of a reversed bar for its value (value grows towards the left), and back.
int ReversedPosition(const GridBar& bar);
int ValueOfReversedPosition(const GridBar& bar, int position);

// A maximum as a formula gave it, made usable: never below minimum (a screen too small for any page)
// nor above ceiling (what the coordinate tables hold).
int UsableMaximum(int computed, int minimum, int ceiling);

// Each sets its bar's value (clamped to the bar) and recomputes the maximum of its partner from it,
// clamping the partner's value to that maximum.
void SetCells(OptionGrid& grid, int value, const GridContext& ctx);
void SetCellSpacing(OptionGrid& grid, int value, const GridContext& ctx);
void SetLines(OptionGrid& grid, int value, const GridContext& ctx);
void SetLineSpacing(OptionGrid& grid, int value, const GridContext& ctx);

// All four maxima from the values as they stand, for a newly chosen font.
void RecomputeMaxima(OptionGrid& grid, const GridContext& ctx);

}  // namespace rxm
