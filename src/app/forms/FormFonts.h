// The fonts of the tool windows and the short-lived windows, by the program's logical names.
#pragma once

#include <QColor>
#include <QFont>

#include <string_view>

#include "platform/QtSurface.h"

namespace rxm {

// A font of the logical family (UTF-8, mapped as the body font's is, the serif names to the system's serif
// faces) with a character height of pixels; a bold the face lacks is drawn emboldened.
QFont FormFont(std::string_view logicalName, int pixels, bool bold = false, bool italic = false);

// The colour of one of the 20 palette entries.
QColor PaletteColor(int index);

inline constexpr char kGothic[] = "ＭＳ ゴシック";
inline constexpr char kMincho[] = "ＭＳ 明朝";
inline constexpr char kTimes[] = "Times New Roman";

}  // namespace rxm
