// Page repaints: the layout state is brought up to date at once, the pixels follow in the paint event.
#pragma once

#include "editor/Editor.h"

namespace rxm {

// Lays the current page out (LineCells, PageEnd, PageFull, FirstEmptyLine) and asks for the whole page
// to be painted; nothing while PaintSuppressed is set.
void RepaintPage(Editor& ed, bool erase);

// The same layout, but only rect (client pixels) is painted again, erased first.
void RepaintPageRect(Editor& ed, const PixelRect& rect);

// Draws the current page's text only, at once; the continuous paging loops call it page after page.
void FastDrawPage(Editor& ed);

// Redraws the line:cell display of the status row.
void ShowCaretPosition(Editor& ed);

}  // namespace rxm
