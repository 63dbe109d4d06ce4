// Page repaints: the layout state is brought up to date at once, the pixels follow in the paint event.
#pragma once

#include "editor/Editor.h"

namespace rxm {

// Lays the current page out (LineCells, PageEnd, PageFull, FirstEmptyLine) and asks for the whole page
// to be painted; nothing while PaintSuppressed is set.
void RepaintPage(Editor& ed, bool erase);

}  // namespace rxm
