/*
 * Supplies default settings, repairs values read from a record, and moves the live settings to and
 * from ed.record. On the way in, ApplySettingsRecord decodes into a copy, repairs it against fresh
 * defaults, fits the font name to the system, derives the dependent values and only then replaces
 * ed.settings. On the way out, CaptureSettings overwrites ed.record and ed.savedBookmarks, so a
 * caller that still needs their old contents must keep copies.
 */
#include "settings/SettingsValues.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"

namespace rxm {
namespace {

constexpr std::uint8_t kFontStyleBits = 0x0F;  // bold, italic, underline, strike-out
constexpr std::uint32_t kColorFlagBits = 0xFF000000;

// The platform's fixed font goes by another name on the old system.
void AdjustFontName(std::string& name, bool oldWindows) {
  if (oldWindows && name == "FixedSys") {
    name = "System";
  } else if (!oldWindows && name == "System") {
    name = "FixedSys";
  }
}

}  // namespace

// Call this again after keiColor, bkColor or kaigyouMarkType changes, since nothing else here
// refreshes the values computed from them.
void DeriveSettings(Settings& s) {
  s.keiColorRef = kPaletteRelative + static_cast<std::uint32_t>(s.keiColor);
  s.windowColor = kPaletteRelative + static_cast<std::uint32_t>(s.bkColor);
  s.kaigyouMarkGlyph[0] = 0x81;
  s.kaigyouMarkGlyph[1] = s.kaigyouMarkType == 1 ? 0xA9 : 0xCC;  // "←" or "⇔"
}

Settings DefaultSettings(const Editor& ed) {
  Settings s;
  if (ed.env.lowColorDisplay) {
    s.keiColor = 7;
    s.bkColor = 19;
  }
  s.bodyFont = {ed.env.defaultFontName, 0, ed.env.defaultFontSize, 0};
  DeriveSettings(s);
  return s;
}

void ResetSettings(Editor& ed) {
  // The defaults bring their own body font, so the current one is set aside first and put back
  // afterwards.
  const FontSpec bodyFont = ed.settings.bodyFont;
  ed.settings = DefaultSettings(ed);
  ed.settings.bodyFont = bodyFont;
}

bool SanitizeSettings(Settings& s, const Settings& defaults) {
  bool changed = false;
  const auto clamp = [&changed](auto& value, auto low, auto high) {
    using T = std::remove_reference_t<decltype(value)>;
    // The limits are cast to the field's own type, so the comparison and the stored result stay in
    // that type.
    const T bounded = std::clamp<T>(value, static_cast<T>(low), static_cast<T>(high));
    if (bounded != value) {
      value = bounded;
      changed = true;
    }
  };
  // A value with no nearest meaningful neighbour takes its default.
  const auto orDefault = [&changed](auto& value, bool usable, auto fallback) {
    if (!usable) {
      value = fallback;
      changed = true;
    }
  };
  // With 20 palette colours, 19 passes while 20 and -1 do not.
  const auto isColorIndex = [](std::int16_t v) { return v >= 0 && v < kPaletteSize; };

  clamp(s.ketaSuu, defaults.minKetaSuu, kMaxKetaSuu);
  clamp(s.gyouSuu, defaults.minGyouSuu, kMaxGyouSuu);
  clamp(s.vSpace, defaults.minVSpace, kMaxSpacing);
  clamp(s.hSpace, defaults.minHSpace, kMaxSpacing);
  orDefault(s.keiColor, isColorIndex(s.keiColor), defaults.keiColor);
  orDefault(s.bkColor, isColorIndex(s.bkColor), defaults.bkColor);
  orDefault(s.shioriColor, isColorIndex(s.shioriColor), defaults.shioriColor);
  orDefault(s.blockColor, isColorIndex(s.blockColor), defaults.blockColor);
  orDefault(s.kaigyouMarkType, s.kaigyouMarkType == 1 || s.kaigyouMarkType == 2, defaults.kaigyouMarkType);
  orDefault(s.kaigyouMarkColor, (s.kaigyouMarkColor & kColorFlagBits) == 0, defaults.kaigyouMarkColor);
  orDefault(s.fastDisplayPage, s.fastDisplayPage == 0 || s.fastDisplayPage == 1, defaults.fastDisplayPage);
  orDefault(s.quotationType, s.quotationType <= 2, defaults.quotationType);
  orDefault(s.xcAssign, s.xcAssign <= 1, defaults.xcAssign);

  FontSpec& font = s.bodyFont;
  orDefault(font.name, !font.name.empty() && FaceNameBytes(font.name) <= kMaxFaceNameBytes, defaults.bodyFont.name);
  orDefault(font.color, (font.color & kColorFlagBits) == 0, defaults.bodyFont.color);
  // This must run before the clamp: a size of 0 takes the default size here, where the clamp alone
  // would make it 1 point. A size of 600 passes here and is then cut to 512.
  orDefault(font.size, font.size > 0, defaults.bodyFont.size);
  clamp(font.size, 1, kMaxFontSize);
  // Unknown style bits are dropped and the known ones kept: 0x13 becomes 0x03.
  if ((font.style & ~kFontStyleBits) != 0) {
    font.style &= kFontStyleBits;
    changed = true;
  }
  return changed;
}

CaretRecord StoredCaret(const Editor& ed) {
  const auto cell = std::min<std::int16_t>(ed.state.caretCell, static_cast<std::int16_t>(ed.settings.ketaSuu));
  return {ed.page.pageStart, ed.state.caretLine, cell};
}

void CaptureSettings(Editor& ed) {
  EncodeSettings(ed.settings, ed.record);
  PutRecordCaret(ed.record, StoredCaret(ed));
  ed.savedBookmarks.slots = ed.bookmarks.slots;
}

void ApplySettingsRecord(Editor& ed) {
  // Repairs happen on a copy, so out-of-range values from the record never reach ed.settings.
  Settings s = ed.settings;
  DecodeSettings(ed.record, s);
  SanitizeSettings(s, DefaultSettings(ed));
  AdjustFontName(s.bodyFont.name, ed.system().IsOldWindows());
  DeriveSettings(s);
  ed.settings = s;
  ed.bookmarks.slots = ed.savedBookmarks.slots;
  ValidateBookmarks(ed);
}

}  // namespace rxm
