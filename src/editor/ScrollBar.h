// The page scroll bar's actions: paging through the trough, jumping by the thumb.
#pragma once

#include <cstdint>

#include "core/Editor.h"

namespace rxm {

// Pages forward (toward the text's end) while the mouse is held left of the thumb.
void ScrollPagesForward(Editor& ed);

// Pages back while the mouse is held right of the thumb.
void ScrollPagesBack(Editor& ed);

// Goes to the page of the text position the thumb position pos (1..100) stands for.
void ScrollToThumb(Editor& ed, std::int32_t pos);

}  // namespace rxm
