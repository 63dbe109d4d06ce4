// The commands of the menus, keys, palette and function-key strip: when they are offered, and the ones the core runs.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Command.h"
#include "core/Editor.h"
#include "core/KeyEvent.h"

namespace rxm {

// Whether the menu item of command c is enabled now; commands the enabling rules do not name always are.
bool IsEnabled(const Editor& ed, Command c, bool clipboardHasText);

// True for the few commands that run even while one of the program's message boxes is open.
bool RunsDuringMessageBox(Command c);

// The command a short-cut key of the menu stands for (F1 to F9, Tab); nullopt for every other key.
std::optional<Command> ShortcutCommand(Key key);

// The command of a double click by the keys held.
Command DoubleClickCommand(bool shift, bool ctrl);

// True for the commands that need a dialog, a tool window or the message loop: the main window runs them.
bool IsWindowCommand(Command c);

// Runs a command from any source: the core's own here, the window commands through the desktop.
void RunCommand(Editor& ed, Command c);

// The help topic of this request: "Copyright" the first time in a run, "Menu" every later time.
const char* NextHelpTopic(Editor& ed);

// Tells that the second copy could not be started; code is the launcher's error number (errno).
void ReportStartFailure(Editor& ed, int code);

// Routes one scroll-bar report (pos is the thumb position, 1..100) and then moves the caret and redraws
// its position display.
void RunScroll(Editor& ed, ScrollCode code, std::int32_t pos);

}  // namespace rxm
