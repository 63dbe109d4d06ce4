// The one routine every message of the program goes through.
#pragma once

#include <string_view>

#include "core/Editor.h"

namespace rxm {

// Shows text through the dialogs port with MessageBoxOpen set while the box is open.
BoxAnswer AppMessageBox(Editor& ed, BoxOwner owner, std::string_view text, BoxStyle style);

}  // namespace rxm
