// The three deleting keys: Backspace, Delete and the whole line (Ctrl+Y).
#pragma once

#include "core/Editor.h"

namespace rxm {

// Deletes the cell in front of the caret and moves the caret onto its place.
void BackspaceAtCaret(Editor& ed);

// Deletes the cell under the caret; nothing when the caret is not on a text cell.
void DeleteAtCaret(Editor& ed);

// Deletes every cell of the caret's line, its newline included, and puts the caret at the line's top.
void DeleteLine(Editor& ed);

}  // namespace rxm
