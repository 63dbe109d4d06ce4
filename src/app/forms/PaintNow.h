// Putting a short-lived window on screen at once and keeping it there through a busy wait.
#pragma once

#include <QWidget>

#include <cstdint>

#include "core/System.h"

namespace rxm {

// Shows w without activating it and paints it now; waits for the window system to expose it, handling
// neither input nor timers meanwhile.
void ShowAndPaintNow(QWidget& w);

// Paints w now and hands the drawing to the window system.
void PaintNow(QWidget& w);

// Waits ms on the tick counter with nothing handled; the display of what was painted goes on meanwhile.
void WaitWithWindow(System& system, std::uint32_t ms);

}  // namespace rxm
