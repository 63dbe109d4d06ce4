// Pixel rectangles, points and colour values, as every painter and window request speaks them.
#pragma once

#include <cstdint>

namespace rxm {

// A rectangle in pixels (of the main window's client area unless said otherwise), right and bottom exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A point in pixels.
struct PixelPoint {
  int x = 0;
  int y = 0;
};

// Colours are 0x00BBGGRR, or 0x01000000 + a palette index (0..19).
using ColorValue = std::uint32_t;

}  // namespace rxm
