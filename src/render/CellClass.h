// What a text cell is to a painter: the one classification the screen and the paper both draw from.
#pragma once

#include <cstdint>

namespace rxm {

enum class CellKind {
  Newline,       // the newline cell: the newline mark where it is shown, else nothing
  Special,       // a special vertical glyph, copied from its cache slot
  FullWidth,     // a double-byte character, upright in the body font
  HalfUpright,   // two half-width bytes side by side in the body font
  HalfSideways,  // two half-width bytes on their side from the half-width cache, the second in the lower half
};

struct CellClass {
  CellKind kind = CellKind::FullWidth;  // how the cell is drawn
  int slot = -1;                        // Special: the special cache slot (0..59)
  std::uint8_t first = 0;               // the bytes to draw (HalfSideways: the cache slots); HalfUpright's
  std::uint8_t second = 0;              // are cleaned: what the body font would misread becomes a space
};

// The class of the cell holding bytes first, second; sideways is HankakuOhten (half-width on their side).
CellClass ClassifyCell(std::uint8_t first, std::uint8_t second, bool sideways);

}  // namespace rxm
