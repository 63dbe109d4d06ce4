// Keeps a page of at least the minimum grid on the screen when the spacings or the body font are too large.
#pragma once

#include <cstdint>
#include <functional>

#include "core/Settings.h"
#include "layout/PageGeometry.h"

namespace rxm {

// The body font's metrics at a size in points, as the platform measures them.
using MeasureAtSize = std::function<FontMetrics(std::int16_t points)>;

// Whether a grid of MinKetaSuu cells by MinGyouSuu lines, with the settings' spacings, fits the screen at
// these metrics.
bool MinimumGridFits(const Settings& s, ScreenSize screen, FontMetrics font);

// Run before the screen limits: brings VSpace and HSpace down (not below their minima) until the minimum
// grid fits, then the body font's size; true when it fits afterwards (false only on a tiny screen).
bool FitPageToScreen(Settings& s, ScreenSize screen, const MeasureAtSize& measure);

}  // namespace rxm
