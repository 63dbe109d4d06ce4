// Undo and redo (Ctrl+Z, Ctrl+Shift+Z): a recorded step taken back or made again.
#pragma once

#include "core/Editor.h"

namespace rxm {

// Takes the last step back: its cells, then the block marks, bookmarks and caret it started from; the
// changed flag clears when that is the state last saved. Nothing when there is nothing to undo.
void Undo(Editor& ed);

// Makes the next undone step again, ending where it ended. Nothing when there is nothing to redo.
void Redo(Editor& ed);

}  // namespace rxm
