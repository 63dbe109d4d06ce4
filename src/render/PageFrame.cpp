/*
 * Turns grid positions into rectangles through RuledBox, whose checks of table sizes and grid
 * bounds also cover HungBox and LaidBox, which build on it.
 */
#include "render/PageFrame.h"

#include <algorithm>

#include "core/Editor.h"

namespace rxm {

bool PageFrame::HasCharTables() const {
  return charX.size() == static_cast<std::size_t>(lines) && charY.size() == static_cast<std::size_t>(cells) + 1;
}

bool PageFrame::HasRuleTables() const {
  return ruleX.size() == static_cast<std::size_t>(lines) + 1 && ruleY.size() == static_cast<std::size_t>(cells) + 2;
}

PixelRect PageFrame::RuledBox(int j, int k) const {
  if (!HasRuleTables() || !OnGrid(j, k)) return {};
  const auto e = static_cast<std::size_t>(lines - j);  // line j lies between rules e - 1 and e from the left
  const auto r = static_cast<std::size_t>(k);
  return {ruleX[e - 1], ruleY[r], ruleX[e], ruleY[r + 1]};
}

PixelRect PageFrame::HungBox(int j) const {
  PixelRect r = RuledBox(j, cells - 1);
  r.top += (r.bottom - r.top) / 2;
  return r;
}

PixelRect PageFrame::LaidBox(int j, int k, bool hung) const {
  if (hung) return HungBox(j);
  // A newline behind a hung cell can have k = cells + 1, which OnGrid would refuse.
  return RuledBox(j, std::min(k, cells));
}

PageFrame ScreenFrame(const Editor& ed) {
  const PageGeometry& g = ed.geometry;
  // lowerHalf rounds up: a cell height of 15 gives 7 + 1 = 8.
  return {
      .charX = g.charX,
      .charY = g.charY,
      .ruleX = g.ruleX,
      .ruleY = g.ruleY,
      .cellWidth = g.cellWidth,
      .cellHeight = g.cellHeight,
      .lowerHalf = g.cellHeight / 2 + g.cellHeight % 2,
      .lines = ed.settings.gyouSuu,
      .cells = ed.settings.ketaSuu,
  };
}

}  // namespace rxm
