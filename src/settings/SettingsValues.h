// The settings' defaults, their limits and derived values, and the live settings to and from the record.
#pragma once

#include <cstdint>

#include "core/Editor.h"

namespace rxm {

// Upper limits of values read from a record; the screen usually allows far less (the page geometry
// cuts cells and lines down further). Spacings and a font size inside these limits can still leave no
// room for the smallest grid (MinKetaSuu cells, MinGyouSuu lines): before the screen limits, the page
// geometry brings the spacings down, then the font size, until that grid fits (FitPageToScreen).
inline constexpr std::uint16_t kMaxKetaSuu = 254;   // the cell coordinate table holds 255 entries
inline constexpr std::uint16_t kMaxGyouSuu = 255;   // the line coordinate tables hold 256 entries
inline constexpr std::uint16_t kMaxSpacing = 1024;  // more than any screen leaves room for
inline constexpr std::int16_t kMaxFontSize = 512;   // points; what font dialogs offer at most

// KeiColorRef, the main window's colour and KaigyouMarkGlyph from their settings.
void DeriveSettings(Settings& s);

// The defaults on this display (ruled-line and background colours chosen by LowColorDisplay), the body
// font as start-up chooses it, with the minima and the derived values.
Settings DefaultSettings(const Editor& ed);

// Every live setting but the body font to its default, the four minima, and the derived values.
void ResetSettings(Editor& ed);

// Brings every value a damaged record could carry back into range: to the nearest usable value, or to
// the value in defaults where there is none; true when something changed.
bool SanitizeSettings(Settings& settings, const Settings& defaults);

// The caret as a record keeps it: a cell past KetaSuu (on cells hung below a line) as KetaSuu, the last
// place every reader of the record knows.
CaretRecord StoredCaret(const Editor& ed);

// The live settings, the caret and the body font into the record; the bookmarks into SavedBookmarks.
void CaptureSettings(Editor& ed);

// The record into the live settings (values out of range brought back first), SavedBookmarks into the
// bookmark table, then ValidateBookmarks. Does not recompute the geometry.
void ApplySettingsRecord(Editor& ed);

}  // namespace rxm
