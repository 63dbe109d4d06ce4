#include "print/PrintGeometry.h"

#include <algorithm>
#include <cstdint>

namespace rxm {
namespace {

// The used extent on one axis: the sheet less the larger of its two margins on both sides, centred.
struct Extent {
  int origin;  // from the printable area's start
  int size;
};

Extent UsedExtent(int physical, int offset, int printable) {
  const int far = physical - printable - offset;
  if (offset < far) return {far - offset, physical - 2 * far};
  return {0, physical - 2 * offset};
}

}  // namespace

PrintGeometry ComputePrintGeometry(const PrinterPage& page, int ketaSuu, int gyouSuu) {
  PrintGeometry g;
  const Extent x = UsedExtent(page.width, page.offsetX, page.printableWidth);
  const Extent y = UsedExtent(page.height, page.offsetY, page.printableHeight);
  g.originX = x.origin;
  g.areaWidth = x.size;
  g.originY = y.origin;
  g.areaHeight = y.size;
  // A sheet whose margins leave nothing, or a grid of no cells, has no cell to print in.
  if (g.areaWidth <= 0 || g.areaHeight <= 0 || ketaSuu <= 0 || gyouSuu <= 0) return PrintGeometry{};

  g.cellWidth = g.areaWidth / (ketaSuu + 2);
  g.cellHeight = g.areaHeight / (gyouSuu + 1);
  g.fontHeight = std::min(g.cellWidth, g.cellHeight) / 2;
  if (g.fontHeight <= 0) return PrintGeometry{};

  for (int k = 0; k <= ketaSuu; ++k) {
    const auto along = static_cast<std::int64_t>(g.areaWidth) * k / (ketaSuu + 2);
    g.ruleX.push_back(g.cellWidth / 2 + g.originX + static_cast<int>(along));
  }
  for (int j = 0; j <= gyouSuu; ++j) {
    const auto across = static_cast<std::int64_t>(g.areaHeight) * j / (gyouSuu + 1);
    g.ruleY.push_back(g.cellHeight / 2 + g.originY + static_cast<int>(across));
  }
  for (int k = 0; k < ketaSuu; ++k) g.charX.push_back(g.ruleX[k] + (g.cellWidth - g.fontHeight) / 2);
  for (int j = 0; j < gyouSuu; ++j) g.charY.push_back(g.ruleY[j] + (g.cellHeight - g.fontHeight) / 2);

  g.pageNumberX = g.ruleX[ketaSuu] + g.cellWidth / 2;
  const int c = g.areaHeight / 2 + g.originY;
  const int h = g.fontHeight;
  g.pageNumberY = {c + h, c, c - h, c - 2 * h};
  return g;
}

}  // namespace rxm
