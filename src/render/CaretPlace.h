// Where the caret, the string being converted and the input method's candidate window go on the page.
#pragma once

#include <vector>

#include "core/Editor.h"

namespace rxm {

// The caret stands on a cell hung below its line (laid from KetaSuu on, no newline).
bool CaretOnHungCell(const Editor& ed);

// The caret's box: the character box of (CaretLine, CaretCell), one body-font cell; empty when the caret
// lies outside the page's tables.
PixelRect CaretBox(const Editor& ed);

struct GridCell {
  int line;  // 0 = rightmost
  int cell;  // 0 = top; KetaSuu only for a string starting below the last cell
};

// The cells of the first count characters of the string being converted: down the caret's line from the
// caret's cell, then on from the top of each next line to the left, as the text will flow once it is
// committed; what would fall beyond the page's last line is left out.
std::vector<GridCell> PreeditCells(const Editor& ed, int count);

// How the candidate window of the input method stands to the rectangle it is given: its top left at the
// rectangle's bottom left moved left by columnOffset, width wide, pushed back inside the screen.
struct CandidateWindow {
  int width;         // its width, pixels: as measured once it has been seen, guessed before
  int columnOffset;  // how far left of the rectangle it begins
  int roomLeft;      // pixels of screen left of the client area
  int roomRight;     // pixels of screen right of the client area's left edge
};

// The rectangle to give the input method so that its candidate window stands left of the string being
// converted (count characters), its right edge on the ruled line left of the string, its top at the caret
// cell's top; when the screen has no room there, right of the caret's line; when it has room on neither
// side, left again, as near as the screen lets it. Never empty.
PixelRect CandidateAnchorRect(const Editor& ed, int count, const CandidateWindow& window);

}  // namespace rxm
