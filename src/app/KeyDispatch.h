// The key dispatch of the main window: the core's key codes and one key press.
#pragma once

#include <cstdint>

#include "core/Editor.h"
#include "core/KeyEvent.h"

namespace rxm {

// Runs the command of one key press and then moves the screen caret to the caret cell; a key without a
// command only ends a Ctrl+Q prefix. The main window calls it only while no message box is open.
void KeyDown(Editor& ed, const KeyEvent& event);

}  // namespace rxm
