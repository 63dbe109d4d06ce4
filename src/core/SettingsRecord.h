// The 128-byte stored image of the settings and the 32 saved bookmarks that follow it in a document.
#pragma once

#include <array>
#include <cstdint>

#include "core/TextBuffer.h"

namespace rxm {

inline constexpr int kSettingsRecordSize = 128;
inline constexpr int kSavedBookmarksSize = 128;
inline constexpr int kDocumentHeaderSize = kSettingsRecordSize + kSavedBookmarksSize;
inline constexpr char kSettingsMagic[] = "ID-RXM8";

// The record as bytes, little-endian and packed; fields are read and written by offset.
struct SettingsRecord {
  std::array<std::uint8_t, kSettingsRecordSize> bytes{};
};

struct SavedBookmarks {
  std::array<TextPos, 32> slots;  // -1 for an empty slot
  SavedBookmarks() { slots.fill(kNoPos); }
};

// The caret as stored in a record.
struct CaretRecord {
  TextPos pageStart = 0;
  std::int16_t line = 0;
  std::int16_t cell = 0;
  bool operator==(const CaretRecord&) const = default;
};

}  // namespace rxm
