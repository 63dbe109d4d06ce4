#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

namespace rxm {
namespace {

constexpr char kJapaneseFallback[] = "IPAGothic";  // fixed pitch: half-width characters are half a cell

struct NameMap {
  std::string_view logical;  // name as the program stores it
  const char* family;        // installed family standing in for it
};

constexpr NameMap kNameMap[] = {
    {"FixedSys", "IPAGothic"},      {"System", "IPAGothic"},       {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
};

}  // namespace

QStringList FamiliesFor(std::string_view logicalName) {
  QString family = QString::fromUtf8(logicalName.data(), static_cast<qsizetype>(logicalName.size()));
  for (const NameMap& m : kNameMap)
    if (m.logical == logicalName) family = QString::fromLatin1(m.family);
  QStringList families;
  if (!family.isEmpty()) families << family;
  if (family != QLatin1String(kJapaneseFallback)) families << QString::fromLatin1(kJapaneseFallback);
  return families;
}

int PointsToPixels(int points) {
  return std::max(1, static_cast<int>(std::lround(points * static_cast<double>(kFontDpi) / 72.0)));
}

QFont BodyQFont(const FontSpec& spec) {
  QFont font;
  font.setFamilies(FamiliesFor(spec.name));
  font.setPixelSize(PointsToPixels(spec.size));
  font.setBold((spec.style & 0x01) != 0);
  font.setItalic((spec.style & 0x02) != 0);
  font.setUnderline((spec.style & 0x04) != 0);
  font.setStrikeOut((spec.style & 0x08) != 0);
  return font;
}

std::int16_t MeasureFontWidth(const QFont& font) {
  // An ideograph is a full cell even in proportional fonts, where kana may be narrower; maxWidth is
  // not used because single odd glyphs (and any Latin family) make it wider than the cell.
  return static_cast<std::int16_t>(QFontMetrics(font).horizontalAdvance(QString::fromUtf8("漢")));
}

std::int16_t MeasureFontHeight(const QFont& font) { return static_cast<std::int16_t>(QFontMetrics(font).height()); }

}  // namespace rxm
