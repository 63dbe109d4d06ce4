// What a painter draws on: a window, an image or a printer page.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/Shell.h"

namespace rxm {

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// Colours are 0x00BBGGRR, or 0x01000000 + a palette index (0..19).
using ColorValue = std::uint32_t;

// The fonts a painter names; the platform holds the real ones.
enum class FontRole { Body, Vertical, Status };

class Surface {
 public:
  virtual ~Surface() = default;

  virtual void FillRect(const PixelRect& rect, ColorValue color) = 0;
  virtual void InvertRect(const PixelRect& rect) = 0;
  // One pixel wide; the last point is not painted.
  virtual void Polyline(std::span<const PixelPoint> points, ColorValue color) = 0;
  // Shift-JIS text with its top left at (x, y); opaque fills the text box with background first.
  virtual void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                        ColorValue background) = 0;
  virtual void SetClip(const PixelRect& rect) = 0;
};

}  // namespace rxm
