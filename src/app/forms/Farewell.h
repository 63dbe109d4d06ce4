// The farewell window: a short text written from left to right behind a moving pen.
#pragma once

#include <string_view>

namespace rxm {

// Plays the farewell with text (UTF-8, at most 255 bytes) and returns when it has gone.
void ShowFarewell(std::string_view text);

}  // namespace rxm
