// Caret movement on the page and between pages.
#pragma once

#include <cstdint>

#include "editor/Editor.h"

namespace rxm {

// Puts the caret at (line, cell) and makes the page holding pos current, repainting only when the page
// changed. A pos outside the text, a line or a cell off the grid is brought back with a message. The
// screen caret is the caller's to move.
void ShowPageOf(Editor& ed, TextPos pos, std::int16_t line, std::int16_t cell);

}  // namespace rxm
