// The greeting's look that depends on the display.
#pragma once

namespace rxm {

// The greeting's palette index: dark cyan on a display of fewer than 8 bits per pixel, pale green otherwise.
constexpr int GreetingColorIndex(bool lowColorDisplay) { return lowColorDisplay ? 6 : 8; }

}  // namespace rxm
