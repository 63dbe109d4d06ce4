#include "layout/PageFit.h"

#include <algorithm>

namespace rxm {
namespace {

// The largest spacing that leaves room for cells boxes of size each and the fixed rest, never below low.
std::uint16_t SpacingFor(std::int32_t screen, std::int32_t fixed, std::int32_t cells, std::int32_t size,
                         std::uint16_t low) {
  const std::int32_t room = (screen - fixed - cells * size) / (cells + 1);
  return static_cast<std::uint16_t>(std::max<std::int32_t>(room, low));
}

}  // namespace

bool MinimumGridFits(const Settings& s, ScreenSize screen, FontMetrics font) {
  // 32-bit sums: the 16-bit limit formulas wrap for the sizes this is about.
  const std::int32_t rows = std::int32_t{font.height} + s.vSpace;
  const std::int32_t height = 2 * std::int32_t{font.height} + rows * s.minKetaSuu + s.vSpace + kScrollBarHeight;
  const std::int32_t width = (std::int32_t{font.width} + s.hSpace) * s.minGyouSuu + s.hSpace;
  return height <= screen.height && width <= screen.width;
}

bool FitPageToScreen(Settings& s, ScreenSize screen, const MeasureAtSize& measure) {
  const FontMetrics font = measure(s.bodyFont.size);
  if (MinimumGridFits(s, screen, font)) return true;
  const std::uint16_t vRoom =
      SpacingFor(screen.height, 2 * font.height + kScrollBarHeight, s.minKetaSuu, font.height, s.minVSpace);
  const std::uint16_t hRoom = SpacingFor(screen.width, 0, s.minGyouSuu, font.width, s.minHSpace);
  s.vSpace = std::min(s.vSpace, vRoom);
  s.hSpace = std::min(s.hSpace, hRoom);
  if (MinimumGridFits(s, screen, font)) return true;
  // The spacings are as small as they may be where they matter: the largest font size that fits, found by
  // halving (a font's cell grows with its size).
  std::int16_t fits = 0;
  std::int16_t low = 1;
  std::int16_t high = static_cast<std::int16_t>(s.bodyFont.size - 1);
  while (low <= high) {
    const auto mid = static_cast<std::int16_t>(low + (high - low) / 2);
    if (MinimumGridFits(s, screen, measure(mid))) {
      fits = mid;
      low = static_cast<std::int16_t>(mid + 1);
    } else {
      high = static_cast<std::int16_t>(mid - 1);
    }
  }
  s.bodyFont.size = fits > 0 ? fits : 1;
  return fits > 0;
}

}  // namespace rxm
