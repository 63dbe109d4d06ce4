// Settings records for the settings tests: the first-start image byte by byte and ways to alter one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FileScratch.h"
#include "core/Cp932.h"
#include "core/Editor.h"
#include "settings/DocumentFields.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm::test {

inline Bytes RecordBytes(const SettingsRecord& r) { return Bytes(r.bytes.begin(), r.bytes.end()); }

// Writes bytes at offset into an image.
inline void Poke(Bytes& image, std::size_t offset, const Bytes& bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The code page 932 bytes of UTF-8 text s: how a face name lies in a record.
inline Bytes Cp932Text(const std::string& s) { return Text(Utf8ToCp932(s).bytes); }

// The first-start file, as laid out byte by byte; only the face name and its size vary.
inline Bytes FirstStartImage(const std::string& face, std::uint8_t size) {
  Bytes b(kSettingsRecordSize, 0);
  Poke(b, 0, {0x49, 0x44, 0x2D, 0x52, 0x58, 0x4D, 0x38, 0x00});
  Poke(b, 8, {0x14, 0x00, 0x14, 0x00, 0x02, 0x00, 0x08, 0x00});
  Poke(b, 16, {0x01, 0x08, 0x00, 0x0A, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x11, 0x00, 0x0D, 0x00, 0x01,
               0x01, 0x01, 0x02, 0x00, 0x80, 0x80, 0x80, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00});
  Poke(b, 53, Cp932Text(face));
  Poke(b, 85, {0x00, 0x00, 0x00, 0x00, size, 0x00, 0x00});
  return b;
}

// The settings as start-up leaves them on this platform: FixedSys 14, defaults, empty document fields.
inline void StartUpSettings(Editor& ed) {
  ed.env.defaultFontName = "FixedSys";
  ed.env.defaultFontSize = 14;
  PutSettingsMagic(ed.record);
  ResetSettings(ed);
  ClearDocumentFields(ed);
  ed.settings.bodyFont = {"FixedSys", 0, 14, 0};
}

}  // namespace rxm::test
