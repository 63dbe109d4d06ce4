// The farewell's animation as numbers: how much of the text each step uncovers and where the pen stands.
#pragma once

#include <cstdint>
#include <vector>

namespace rxm {

inline constexpr std::uint32_t kFarewellFirstWait = 275;  // ms after the framed window is painted
inline constexpr std::uint32_t kFarewellStepWait = 55;    // ms after each step
inline constexpr std::uint32_t kFarewellLastWait = 1100;  // ms with the whole text shown
inline constexpr int kFarewellStrip = 32;                 // pixels uncovered by each step
inline constexpr int kFarewellPenGap = 4;                 // pixels between the written text and the pen at the end

// One step of the writing.
struct FarewellStep {
  int labelWidth = 0;  // the label shows its text up to this width
  int penLeft = 0;     // the pen picture's left edge
};

// The steps for a label whose left edge is left and whose text is full pixels wide (full div 32 + 2 of them):
// 32 more pixels each, the pen at the written edge, and 4 pixels right of the text once past it.
std::vector<FarewellStep> FarewellSteps(int left, int full);

}  // namespace rxm
