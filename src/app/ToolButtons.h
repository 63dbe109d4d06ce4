// What a button of the palette or the function-key strip does around its command.
#pragma once

#include "core/Command.h"
#include "core/Editor.h"

namespace rxm {

// Runs command c of a tool-window button through the one command route: nothing while a message box is open
// (the default-place buttons excepted), then the focus back to the page unless c ends the program or opens help.
void RunToolButton(Editor& ed, Command c);

// True for the buttons after which the focus stays where the command left it: exit and help.
bool KeepsFocusAway(Command c);

}  // namespace rxm
