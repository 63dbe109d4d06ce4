// Whether a font chosen in the options dialog can be the body font with the page bars as they stand.
#pragma once

#include <string>
#include <string_view>

#include "settings/OptionGrid.h"

namespace rxm {

enum class FontRefusal {
  None,            // accepted
  UnsuitableName,  // the name begins with "@", "#", "$", "%" or "&"
  TooTall,         // the cells and cell spacing leave no room for its height
  TooWide,         // the lines and line spacing leave no room for its width
};

// The first refusal of a font named name with metrics font, against the bars of grid on screen: the
// name first, then the height, then the width.
FontRefusal CheckChosenFont(std::string_view name, FontMetrics font, const OptionGrid& grid, ScreenSize screen);

// The warning for a refusal of the font named name; empty for None.
std::string FontRefusalText(FontRefusal refusal, std::string_view name);

}  // namespace rxm
