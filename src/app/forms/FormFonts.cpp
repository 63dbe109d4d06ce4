#include "app/forms/FormFonts.h"

#include "platform/FontMatch.h"
#include "platform/Fonts.h"
#include "render/Palette.h"

namespace rxm {
namespace {

// The two serif names stand for whatever serif face the system has: fontconfig's match for the Latin name,
// and its Japanese serif for Mincho. Without that a name the system lacks falls to the Gothic.
QStringList FormFamilies(std::string_view logicalName) {
  QStringList families = FamiliesFor(logicalName);
  // Asked of fontconfig once each: the splash, the greeting and every label of the information dialog ask.
  static const QString times = MatchedFamily("Times New Roman:lang=en");
  static const QString mincho = MatchedFamily("serif:lang=ja");
  const QString& matched = logicalName == kTimes ? times : logicalName == kMincho ? mincho : QString();
  if (!matched.isEmpty()) families.prepend(matched);
  return families;
}

}  // namespace

QFont FormFont(std::string_view logicalName, int pixels, bool bold, bool italic) {
  QFont font;
  font.setFamilies(FormFamilies(logicalName));
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QColor PaletteColor(int index) { return ToQColor(kPaletteRelative + static_cast<ColorValue>(index)); }

}  // namespace rxm
