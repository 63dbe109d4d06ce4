#include "render/ScrollBar.h"

namespace rxm {

// Filled in by the page scroll bar.
void ScrollPagesForward(Editor&) {}

void ScrollPagesBack(Editor&) {}

void ScrollToThumb(Editor&, std::int32_t) {}

}  // namespace rxm
