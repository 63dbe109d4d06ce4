// Caret movement on the page and between pages, and the three deleting keys.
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

// The next page with the caret at its start; continuous: pages on while the key stays down (the caret
// keeps its place), until a key is released or the text ends.
void PageForward(Editor& ed, bool continuous);

// The previous page with the caret at its start; continuous: pages back while the key stays down, until
// a key is released or page 1 is reached.
void PageBack(Editor& ed, bool continuous);

// Deletes the cell in front of the caret and moves the caret onto its place.
void BackspaceAtCaret(Editor& ed);

// Deletes the cell under the caret; nothing when the caret is not on a text cell.
void DeleteAtCaret(Editor& ed);

// Deletes every cell of the caret's line, its newline included, and puts the caret at the line's top.
void DeleteLine(Editor& ed);

// Puts the caret at (line, cell) and makes the page holding pos current, repainting only when the page
// changed. A pos outside the text, a line or a cell off the grid is brought back with a message. The
// screen caret is the caller's to move.
void ShowPageOf(Editor& ed, TextPos pos, std::int16_t line, std::int16_t cell);

// The screen strip of lines first .. last (first <= last); inner leaves out the ruled line on its left.
PixelRect LineStrip(const Editor& ed, int first, int last, bool inner);

// The screen strip from line first to the left edge of the page.
PixelRect StripToPageEnd(const Editor& ed, int first);

}  // namespace rxm
