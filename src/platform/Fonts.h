// The body font: the program's logical font names mapped to installed families, and its cell metrics.
#pragma once

#include <QFont>
#include <QStringList>

#include <cstdint>
#include <string_view>

#include "core/Settings.h"

namespace rxm {

inline constexpr int kFontDpi = 96;  // points to pixels at a fixed 96 dpi, whatever the screen says

// The families to ask for, in order, for a logical name (UTF-8): "FixedSys", "System" and the MS Mincho
// and Gothic names are their IPA relatives where installed, then the face fontconfig matches for Japanese
// (serif for Mincho, sans for Gothic, monospace for the fixed-pitch ones); any other name is itself. A
// fixed-pitch Japanese Gothic comes last so Japanese text never falls back to a font without it.
QStringList FamiliesFor(std::string_view logicalName);

// Pixels for a size in points at kFontDpi, at least 1.
int PointsToPixels(int points);

// The QFont for a body font spec: families, pixel size, bold, italic, underline, strike-out. Its colour
// is not part of a QFont.
QFont BodyQFont(const FontSpec& spec);

// Width of a full-width character, the cell a Japanese font's tmMaxCharWidth describes.
std::int16_t MeasureFontWidth(const QFont& font);

// Line height of the font.
std::int16_t MeasureFontHeight(const QFont& font);

}  // namespace rxm
