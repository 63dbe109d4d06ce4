#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QString>

#include "platform/JapaneseFaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace rxm {
namespace {

// Where the IPA fonts are installed they stand first: fixed pitch, the closest relatives of the names.
struct NameMap {
  std::string_view logical;  // name as the program stores it
  const char* preferred;     // family standing in for it where installed
  JapaneseStyle style;       // what fontconfig is asked for otherwise
};

constexpr NameMap kNameMap[] = {
    {"FixedSys", "IPAGothic", JapaneseStyle::FixedGothic},
    {"System", "IPAGothic", JapaneseStyle::FixedGothic},
    {"ＭＳ 明朝", "IPAMincho", JapaneseStyle::Mincho},
    {"ＭＳ ゴシック", "IPAGothic", JapaneseStyle::FixedGothic},
    {"ＭＳ Ｐ明朝", "IPAPMincho", JapaneseStyle::Mincho},
    {"ＭＳ Ｐゴシック", "IPAPGothic", JapaneseStyle::Gothic},
};

// The fixed-pitch Gothic any name falls back to, so Japanese text never falls to a font without it.
constexpr NameMap kFallback = {"", "IPAGothic", JapaneseStyle::FixedGothic};

// The families a map entry stands for: its preferred one where installed, then fontconfig's Japanese match
// for its style (matched[style]).
QStringList Resolve(const NameMap& m, const std::array<QString, 3>& matched) {
  QStringList families;
  const QString preferred = QString::fromLatin1(m.preferred);
  for (const QString& f : {FamilyInstalled(preferred) ? preferred : QString(), matched[static_cast<int>(m.style)]})
    if (!f.isEmpty() && !families.contains(f)) families << f;
  return families;
}

// Every entry's families and, last, the fallback's, looked up once: the fonts present do not change in a run.
const std::array<QStringList, std::size(kNameMap) + 1>& ResolvedMap() {
  static const auto resolved = [] {
    const std::array<QString, 3> matched = {JapaneseFamily(JapaneseStyle::Mincho), JapaneseFamily(JapaneseStyle::Gothic),
                                            JapaneseFamily(JapaneseStyle::FixedGothic)};
    std::array<QStringList, std::size(kNameMap) + 1> r;
    for (std::size_t i = 0; i < std::size(kNameMap); ++i) r[i] = Resolve(kNameMap[i], matched);
    r.back() = Resolve(kFallback, matched);
    return r;
  }();
  return resolved;
}

}  // namespace

QStringList FamiliesFor(std::string_view logicalName) {
  const auto& resolved = ResolvedMap();
  QStringList families;
  std::size_t i = 0;
  while (i < std::size(kNameMap) && kNameMap[i].logical != logicalName) ++i;
  if (i < std::size(kNameMap)) {
    families = resolved[i];
  } else if (!logicalName.empty()) {
    families << QString::fromUtf8(logicalName.data(), static_cast<qsizetype>(logicalName.size()));
  }
  for (const QString& f : resolved.back())
    if (!families.contains(f)) families << f;
  // Without any Japanese face Qt still gets a name to ask for.
  if (families.isEmpty()) families << QString::fromLatin1(kFallback.preferred);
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
