#include "app/FarewellSteps.h"

namespace rxm {

std::vector<FarewellStep> FarewellSteps(int left, int full) {
  std::vector<FarewellStep> steps;
  if (full < 0) full = 0;  // an empty text still shows one step with the pen
  int x = left - kFarewellStrip;
  int w = -kFarewellStrip;
  do {
    x += kFarewellStrip;
    w += kFarewellStrip;
    steps.push_back({w, x > left + full ? left + full + kFarewellPenGap : x});
  } while (w <= full);
  return steps;
}

}  // namespace rxm
