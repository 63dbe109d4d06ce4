// Caret movement on the page and to another page: cell and line steps, the far moves, a given position.
#pragma once

#include <cstdint>

#include "core/Editor.h"

namespace rxm {

// One cell up, toward cell 0: through text cells only when UpKeyType is on, else through every position.
void CaretUp(Editor& ed);

// One cell down: through every position when DownKeyType is on, else through text cells only.
void CaretDown(Editor& ed);

// Steps the caret over count text cells (CaretDown with DownKeyType off for the duration).
void WalkCaret(Editor& ed, std::int32_t count);

// One line to the left, closing the text with newlines beyond its end (Left arrow, Ctrl+S, scroll bar).
void CaretNextLine(Editor& ed);

// One line to the right (Right arrow, Ctrl+D, scroll bar).
void CaretPrevLine(Editor& ed);

// End: the line's last position, or with EndKeyType the end of its text (onto a closing newline).
void GoToLineEnd(Editor& ed);

// The first cell of the text on page 1; moves the screen caret itself.
void GoToTextStart(Editor& ed);

// Behind the last cell of the text on the last page (the empty page after an exactly full one); moves the
// screen caret itself.
void GoToTextEnd(Editor& ed);

// Puts the caret at (line, cell) and makes the page holding pos current, repainting only when the page
// changed. A pos outside the text, a line or a cell off the grid is brought back with a message. The
// screen caret is the caller's to move.
void ShowPageOf(Editor& ed, TextPos pos, std::int16_t line, std::int16_t cell);

}  // namespace rxm
