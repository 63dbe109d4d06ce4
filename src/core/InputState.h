// What the key dispatch and the input roads remember between two events.
#pragma once

#include <cstdint>

namespace rxm {

struct InputState {
  bool quickPrefix = false;         // QuickPrefix: Ctrl+Q came last; the next control key goes far
  bool imeRepaintPending = false;   // ImeRepaintPending: a committed string's line still needs its repaint
  std::int16_t imeRepaintLine = 0;  // ImeRepaintLine: the caret's line when the string arrived
  std::int32_t imeRepaintPage = 0;  // ImeRepaintPage: the page it arrived on (32-bit, as CurrentPage is)
  bool converting = false;          // the input method shows a string being converted
  bool spotInputActive = false;     // SpotInputActive: the horizontal spot input is open; the caret box shows inverted
};

}  // namespace rxm
