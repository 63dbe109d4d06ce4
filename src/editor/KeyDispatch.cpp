#include "editor/KeyDispatch.h"

namespace rxm {

// The key table and the caret commands are filled in by the movement and key commands.
void KeyDown(Editor&, const KeyEvent&) {}

void CaretNextLine(Editor&) {}

void CaretPrevLine(Editor&) {}

}  // namespace rxm
