// The search state kept for the whole run: the strings the search dialog last accepted, packed into cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/TextBuffer.h"

namespace rxm {

struct SearchStrings {
  std::vector<std::uint8_t> pattern;      // the search string packed into cells (even length, at least 2)
  std::size_t compareBytes = 0;           // bytes compared: the packed length less a closing fill byte
  std::vector<std::uint8_t> replacement;  // the replacement packed into cells; empty deletes the match
  bool forward = true;                    // EndRdBtn: toward the end of the text
  TextPos resumeAt = kNoPos;              // the cell that followed a match replaced by nothing, until the next find

  std::int32_t PatternCells() const { return static_cast<std::int32_t>(pattern.size() / 2); }
  std::int32_t ReplacementCells() const { return static_cast<std::int32_t>(replacement.size() / 2); }
};

}  // namespace rxm
