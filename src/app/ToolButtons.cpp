/*
 * Gates a tool button's command on the message-box state, then settles the focus; a blocked click
 * changes neither.
 */
#include "app/ToolButtons.h"

#include "app/Commands.h"

namespace rxm {

bool KeepsFocusAway(Command c) { return c == Command::Exit || c == Command::Help; }

void RunToolButton(Editor& ed, Command c) {
  if (ed.process.messageBoxOpen && !RunsDuringMessageBox(c)) return;
  RunCommand(ed, c);
  if (!KeepsFocusAway(c)) ed.desktop().FocusMainWindow();
}

}  // namespace rxm
