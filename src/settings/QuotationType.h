// The quotation-mark correction that suits the body font.
#pragma once

#include "core/Editor.h"

namespace rxm {

// May ask to correct QuotationType for the loaded body font.
void DetectQuotationType(Editor& ed);

}  // namespace rxm
