// The 128-byte settings record read into and written from the live settings, field by field.
#pragma once

#include <cstddef>
#include <string>

#include "core/Settings.h"
#include "core/SettingsRecord.h"

namespace rxm {

inline constexpr std::size_t kMaxFaceNameBytes = 31;  // in code page 932; the record keeps a terminating zero

// The bytes the face name takes in a record, in code page 932 as every text of the format is.
std::size_t FaceNameBytes(const std::string& name);

// Puts "ID-RXM8" and its terminating zero into bytes 0 to 7; done once at start-up.
void PutSettingsMagic(SettingsRecord& record);

// True when bytes 0 to 7 are "ID-RXM8" and its terminating zero.
bool HasSettingsMagic(const SettingsRecord& record);

// The record's settings and body font over s; the minima and derived values are left alone. The face
// name is read up to its first zero byte, all 32 bytes when it has none (SanitizeSettings refuses that),
// and decoded from code page 932; a name with bytes that decode to no character is read as empty.
void DecodeSettings(const SettingsRecord& record, Settings& s);

// The settings and body font into the record's fields, the face name in code page 932 cut to
// kMaxFaceNameBytes on a character boundary; magic, LastCaret and reserved bytes untouched.
void EncodeSettings(const Settings& s, SettingsRecord& record);

// The record's LastCaret fields.
CaretRecord RecordCaret(const SettingsRecord& record);

// caret into the record's LastCaret fields.
void PutRecordCaret(SettingsRecord& record, const CaretRecord& caret);

// LastCaret and the reserved bytes behind the settings to zero.
void ClearCaretAndReserved(SettingsRecord& record);

}  // namespace rxm
