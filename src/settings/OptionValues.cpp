/*
 * Carries option values between the live editor and the working copy that the options dialog
 * edits. OptionValuesOf only reads the editor and gives each page bar a usable range; StoreOptions
 * writes the copy back, limits included, and then has the derived settings recomputed. A caller
 * can therefore drop the copy when the dialog is cancelled.
 */
#include "settings/OptionValues.h"

#include "settings/SettingsValues.h"

namespace rxm {
namespace {

constexpr std::uint32_t kGrey = 0x00808080;

// A stored maximum is a 16-bit value that a tiny screen makes negative.
int StoredMaximum(std::uint16_t max, int minimum, int ceiling) {
  // The cast must come before widening: 0xFFFE becomes -2 and is raised to minimum, while read
  // unsigned it would be 65534 and be cut to ceiling instead.
  return UsableMaximum(static_cast<std::int16_t>(max), minimum, ceiling);
}

// Clamps value into the range, so 50 in a range of 10 to 40 opens as 40. The caller must pass a
// maximum not below minimum, which StoredMaximum sees to.
GridBar Bar(int value, int minimum, int maximum) {
  GridBar bar{value, minimum, maximum};
  if (bar.value < bar.minimum) bar.value = bar.minimum;
  if (bar.value > bar.maximum) bar.value = bar.maximum;
  return bar;
}

}  // namespace

OptionValues OptionValuesOf(const Editor& ed) {
  const Settings& s = ed.settings;
  const PageGeometry& g = ed.geometry;
  OptionValues v;
  v.bodyFont = s.bodyFont;
  v.grid.cells = Bar(s.ketaSuu, s.minKetaSuu, StoredMaximum(g.maxKetaSuu, s.minKetaSuu, kMaxKetaSuu));
  v.grid.lines = Bar(s.gyouSuu, s.minGyouSuu, StoredMaximum(g.maxGyouSuu, s.minGyouSuu, kMaxGyouSuu));
  v.grid.cellSpacing = Bar(s.vSpace, s.minVSpace, StoredMaximum(g.maxVSpace, s.minVSpace, kMaxSpacing));
  v.grid.lineSpacing = Bar(s.hSpace, s.minHSpace, StoredMaximum(g.maxHSpace, s.minHSpace, kMaxSpacing));
  v.keiDisplay = s.keiDisplay;
  v.keiColor = s.keiColor;
  v.bkColor = s.bkColor;
  v.upKeyType = s.upKeyType;
  v.downKeyType = s.downKeyType;
  v.endKeyType = s.endKeyType;
  v.freeCursorFill = s.freeCursorFill;
  v.shioriDisplay = s.shioriDisplay;
  v.shioriColor = s.shioriColor;
  v.blockColor = s.blockColor;
  v.hankakuOhten = s.hankakuOhten;
  v.minusOhten = s.minusOhten;
  v.kaigyouMark = s.kaigyouMark;
  // Type 1 alone counts as the arrow; any other stored type shows as the second mark and is
  // written back as 2.
  v.kaigyouArrow = s.kaigyouMarkType == 1;
  v.kaigyouGray = s.kaigyouMarkColor != 0;  // any colour but black checks the grey button
  v.fastDisplayPage = s.fastDisplayPage == 1;
  v.posUpdateQuery = s.posUpdateQuery;
  v.functionKey = s.functionKey;
  v.quotationType = s.quotationType;
  v.xcAssign = s.xcAssign;
  v.hangingPunctuation = ed.options.hangingPunctuation;
  return v;
}

void StoreOptions(Editor& ed, const OptionValues& v) {
  Settings& s = ed.settings;
  PageGeometry& g = ed.geometry;
  s.bodyFont = v.bodyFont;
  s.ketaSuu = static_cast<std::uint16_t>(v.grid.cells.value);
  // The maxima go back with the values because ApplyOptions then applies the geometry without
  // computing limits again.
  g.maxKetaSuu = static_cast<std::uint16_t>(v.grid.cells.maximum);
  s.gyouSuu = static_cast<std::uint16_t>(v.grid.lines.value);
  g.maxGyouSuu = static_cast<std::uint16_t>(v.grid.lines.maximum);
  s.vSpace = static_cast<std::uint16_t>(v.grid.cellSpacing.value);
  g.maxVSpace = static_cast<std::uint16_t>(v.grid.cellSpacing.maximum);
  s.hSpace = static_cast<std::uint16_t>(v.grid.lineSpacing.value);
  g.maxHSpace = static_cast<std::uint16_t>(v.grid.lineSpacing.maximum);
  s.keiDisplay = v.keiDisplay;
  s.keiColor = static_cast<std::int16_t>(v.keiColor);
  s.bkColor = static_cast<std::int16_t>(v.bkColor);
  s.upKeyType = v.upKeyType;
  s.downKeyType = v.downKeyType;
  s.endKeyType = v.endKeyType;
  s.freeCursorFill = v.freeCursorFill;
  s.shioriDisplay = v.shioriDisplay;
  s.shioriColor = static_cast<std::int16_t>(v.shioriColor);
  s.blockColor = static_cast<std::int16_t>(v.blockColor);
  s.hankakuOhten = v.hankakuOhten;
  s.minusOhten = v.minusOhten;
  s.kaigyouMark = v.kaigyouMark;
  s.kaigyouMarkType = v.kaigyouArrow ? 1 : 2;
  // Only two colours are written, so another non-black colour becomes kGrey once the dialog is
  // accepted.
  s.kaigyouMarkColor = v.kaigyouGray ? kGrey : 0;
  s.fastDisplayPage = v.fastDisplayPage ? 1 : 0;
  s.posUpdateQuery = v.posUpdateQuery;
  s.functionKey = v.functionKey;
  if (v.quotationType <= 2) s.quotationType = v.quotationType;  // no button checked keeps the setting
  // Any non-zero value is stored as 1, so a 5 that checked no button does not survive, unlike an
  // out-of-range quotationType.
  s.xcAssign = v.xcAssign == 0 ? 0 : 1;
  // Has to follow the last assignment to s, since it works from the settings as they stand; the
  // option below lies outside s.
  DeriveSettings(s);
  ed.options.hangingPunctuation = v.hangingPunctuation;
}

}  // namespace rxm
