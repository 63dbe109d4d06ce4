// The settings' defaults, their 128-byte record, and the settings file RXMWIN.INI.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Editor.h"

namespace rxm {

// Upper limits of values read from a record; the screen usually allows far less (the page geometry
// cuts cells and lines down further).
inline constexpr std::uint16_t kMaxKetaSuu = 254;   // the cell coordinate table holds 255 entries
inline constexpr std::uint16_t kMaxGyouSuu = 255;   // the line coordinate tables hold 256 entries
inline constexpr std::uint16_t kMaxSpacing = 1024;  // more than any screen leaves room for
inline constexpr std::int16_t kMaxFontSize = 512;   // points; what font dialogs offer at most
inline constexpr std::size_t kMaxFaceNameBytes = 31;  // the record keeps a terminating zero after them

// Puts "ID-RXM8" and its terminating zero into bytes 0 to 7; done once at start-up.
void PutSettingsMagic(SettingsRecord& record);

// Every live setting but the body font to its default (ruled-line and background colours chosen by
// LowColorDisplay), the four minima, and the derived values.
void ResetSettings(Editor& ed);

// The live settings, the caret and the body font into the record; the bookmarks into SavedBookmarks.
void CaptureSettings(Editor& ed);

// The record into the live settings (values out of range brought back first), SavedBookmarks into the
// bookmark table, then ValidateBookmarks. Does not recompute the geometry.
void ApplySettingsRecord(Editor& ed);

// Keeps the leading run of usable bookmarks in both tables and empties the rest.
void ValidateBookmarks(Editor& ed);

// SavedBookmarks all -1, LastCaret and the reserved bytes zero.
void ClearDocumentFields(Editor& ed);

// The record's LastCaret fields.
CaretRecord RecordCaret(const SettingsRecord& record);

// Brings every value a damaged record could carry back into range: to the nearest usable value, or to
// the value in defaults where there is none; true when something changed.
bool SanitizeSettings(Settings& settings, const Settings& defaults);

// Reads SettingsFilePath; true when its settings were applied. Sets SettingsFileMissing when it cannot
// be opened; warns without owner when it is short or not a settings file.
bool LoadSettingsFile(Editor& ed);

// Writes SettingsFilePath (through a temporary file renamed over the old one); messages as the menu
// command shows them, none but errors while SettingsFileMissing is set.
void SaveSettingsFile(Editor& ed);

}  // namespace rxm
