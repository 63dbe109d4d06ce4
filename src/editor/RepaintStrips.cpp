#include "editor/RepaintStrips.h"

#include <algorithm>
#include <cstddef>

#include "editor/PageCells.h"

namespace rxm {

PixelRect LineStrip(const Editor& ed, int first, int last, bool inner) {
  const PageGeometry& g = ed.geometry;
  const int lines = LinesPerPage(ed);
  if (g.ruleX.size() != static_cast<std::size_t>(lines) + 1 || lines == 0) return {0, 0, 32767, 32767};
  first = std::clamp(first, 0, lines - 1);
  last = std::clamp(last, first, lines - 1);
  if (ed.options.hangingPunctuation) {
    // A cell that starts or stops hanging moves between a line and the one before, and the commands'
    // guesses of what an edit changed know nothing of it: the line before and the rest of the page go too.
    first = std::max(first - 1, 0);
    return {0, 0, g.ruleX[static_cast<std::size_t>(lines - first)] + 1, g.statusY + 1};
  }
  const int left = g.ruleX[static_cast<std::size_t>(lines - 1 - last)] + (inner ? 1 : 0);
  return {left, 0, g.ruleX[static_cast<std::size_t>(lines - first)] + 1, g.statusY + 1};
}

PixelRect StripToPageEnd(const Editor& ed, int first) {
  PixelRect r = LineStrip(ed, first, LinesPerPage(ed) - 1, false);
  r.left = 0;
  return r;
}

}  // namespace rxm
