/*
 * Settles which character of each shared code a document holds; later counts leave a choice
 * standing and only yield changes to report.
 */
#include "core/Cp932Variants.h"

namespace rxm {

std::vector<ChangedChar> CharVariants::Take(const VariantCounts& counts) {
  std::vector<ChangedChar> changed;
  for (std::size_t i = 0; i < kSharedCodes.size(); ++i) {
    const auto& seen = counts.seen[i];
    if (seen[0] == 0 && seen[1] == 0) continue;
    // Seen 3 own and 5 look-alikes: kOther is chosen, notHeld is 0, and the own character is
    // reported as changed.
    if (held_[i] == kNone) {
      held_[i] = seen[1] > seen[0] ? kOther : kOwn;
      if (held_[i] == kOther) ++others_;
    }
    const int notHeld = held_[i] == kOther ? 0 : 1;
    if (seen[static_cast<std::size_t>(notHeld)] == 0 || told_[i][static_cast<std::size_t>(notHeld)]) continue;
    told_[i][static_cast<std::size_t>(notHeld)] = true;
    const SharedCode& s = kSharedCodes[i];
    changed.push_back(notHeld == 1 ? ChangedChar{s.other, s.own} : ChangedChar{s.own, s.other});
  }
  return changed;
}

void CharVariants::SetChoices(const std::array<std::uint8_t, kSharedCodes.size()>& choices) {
  *this = {};
  // The reset also emptied told_ and others_, so others_ is counted afresh here.
  for (std::size_t i = 0; i < kSharedCodes.size(); ++i) {
    held_[i] = choices[i] == kOwn || choices[i] == kOther ? choices[i] : kNone;
    if (held_[i] == kOther) ++others_;
  }
}

}  // namespace rxm
