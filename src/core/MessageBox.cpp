#include "core/MessageBox.h"

namespace rxm {

BoxAnswer AppMessageBox(Editor& ed, BoxOwner owner, std::string_view text, BoxStyle style) {
  // A box opened from inside another box's loop must not clear the outer box's guard.
  const bool wasOpen = ed.process.messageBoxOpen;
  ed.process.messageBoxOpen = true;
  const BoxAnswer answer = ed.dialogs().MessageBox(owner, text, style);
  ed.process.messageBoxOpen = wasOpen;
  return answer;
}

}  // namespace rxm
