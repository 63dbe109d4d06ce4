/*
 * Turns logical font names and palette indexes into Qt fonts and colours.
 */
#include "app/forms/FormFonts.h"

#include "platform/Fonts.h"
#include "render/Palette.h"

namespace rxm {

QFont FormFont(std::string_view logicalName, int pixels, bool bold, bool italic) {
  QFont font;
  font.setFamilies(FamiliesFor(logicalName));
  // Pixels, not points, so the text fits the forms' fixed layouts at any DPI.
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QColor PaletteColor(int index) { return ToQColor(kPaletteRelative + static_cast<ColorValue>(index)); }

}  // namespace rxm
