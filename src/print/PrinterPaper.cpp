#include "print/PrinterPaper.h"

#include <cmath>

namespace rxm {
namespace {

int Pixels(double points, int dpi) { return static_cast<int>(std::lround(points * dpi / 72.0)); }

}  // namespace

PrinterPage PrinterPageOf(const PaperPoints& paper, int dpi, bool landscape) {
  // Edges from the portrait sheet's top left.
  const int width = Pixels(paper.width, dpi);
  const int height = Pixels(paper.length, dpi);
  const int x0 = Pixels(paper.left, dpi);
  const int x1 = Pixels(paper.right, dpi);
  const int y0 = Pixels(paper.length - paper.top, dpi);
  const int y1 = Pixels(paper.length - paper.bottom, dpi);
  if (!landscape) return {width, height, x0, y0, x1 - x0, y1 - y0};
  // Turned a quarter turn counter-clockwise: the portrait bottom is the left, the portrait left the top.
  return {height, width, height - y1, x0, y1 - y0, x1 - x0};
}

}  // namespace rxm
