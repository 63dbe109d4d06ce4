// The screen strips of page lines that the editing commands repaint.
#pragma once

#include "core/Editor.h"

namespace rxm {

// The screen strip of lines first .. last (first <= last); inner leaves out the ruled line on its left.
PixelRect LineStrip(const Editor& ed, int first, int last, bool inner);

// The screen strip from line first to the left edge of the page.
PixelRect StripToPageEnd(const Editor& ed, int first);

}  // namespace rxm
