/*
 * Moves options between the live settings, a fixed-size byte record and the settings file. Saving
 * captures the settings into the editor's record, takes an image of it, stamps the magic and
 * writes it through AtomicFile. Loading checks size and magic before the record reaches the
 * editor, then decodes, sanitizes, adjusts the font name and derives dependent values, in that
 * order. The editor's record and savedBookmarks also carry the document's caret and bookmarks, so
 * the file functions take care to restore or clear those parts. Bookmarks are checked against the
 * current text whenever a record is applied.
 */
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <type_traits>
#include <unistd.h>

#include "core/MessageBox.h"
#include "core/AtomicFile.h"

namespace rxm {

namespace {

// Byte offsets of the record's fields; every value is little-endian.
enum Offset : std::size_t {
  // Bytes 0 to 7 belong to the magic. Fields are packed without padding, so many multi-byte values
  // start at odd offsets and must go through the byte-wise helpers below. Moving an offset changes
  // the format of existing records.
  kOffKetaSuu = 8,
  kOffGyouSuu = 10,
  kOffVSpace = 12,
  kOffHSpace = 14,
  kOffKeiDisplay = 16,
  kOffKeiColor = 17,
  kOffBkColor = 19,
  kOffUpKeyType = 21,
  kOffDownKeyType = 22,
  kOffEndKeyType = 23,
  kOffFreeCursorFill = 24,
  kOffShioriDisplay = 25,
  kOffShioriColor = 26,
  kOffBlockColor = 28,
  kOffHankakuOhten = 30,
  kOffMinusOhten = 31,
  kOffKaigyouMark = 32,
  kOffKaigyouMarkType = 33,
  kOffKaigyouMarkColor = 35,
  kOffFastDisplayPage = 39,
  kOffPosUpdateQuery = 41,
  kOffFunctionKey = 42,
  kOffQuotationType = 43,
  kOffXCAssign = 44,
  // The caret's eight bytes, 45 to 52, sit between settings fields, so clearing the caret cannot
  // be one fill running from here to the end of the record.
  kOffCaretPageStart = 45,
  kOffCaretLine = 49,
  kOffCaretCell = 51,
  kOffFaceName = 53,
  kOffFontColor = 85,
  kOffFontSize = 89,
  kOffFontStyle = 91,
  kOffReserved = 92,
};
constexpr std::size_t kFaceNameField = 32;
constexpr std::uint8_t kFontStyleBits = 0x0F;  // bold, italic, underline, strike-out
constexpr std::uint32_t kColorFlagBits = 0xFF000000;

using Bytes = std::array<std::uint8_t, kSettingsRecordSize>;

// Field access by offset, little-endian; booleans are written as 0 or 1 and read as non-zero.
void Put8(Bytes& b, std::size_t at, std::uint8_t v) { b[at] = v; }
// Writes the low byte first whatever the machine's byte order: 0x0150 becomes 0x50, 0x01.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint16_t Get16(const Bytes& b, std::size_t at) {
  // The shift binds tighter than the or, and both bytes are promoted to int first, so the high
  // byte is not lost.
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  // Each byte is widened to unsigned 32 bits before shifting; a byte of 0x80 or more shifted by 24
  // as a plain int would not fit its positive range.
  for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}
void PutBool(Bytes& b, std::size_t at, bool v) { b[at] = v ? 1 : 0; }
bool GetBool(const Bytes& b, std::size_t at) { return b[at] != 0; }

// The three LastCaret fields.
void PutCaret(SettingsRecord& record, const CaretRecord& caret) {
  // Signed values pass through unsigned types of the same width, so a line of -1 is stored as
  // 0xFFFF and RecordCaret turns it back into -1.
  Put32(record.bytes, kOffCaretPageStart, static_cast<std::uint32_t>(caret.pageStart));
  Put16(record.bytes, kOffCaretLine, static_cast<std::uint16_t>(caret.line));
  Put16(record.bytes, kOffCaretCell, static_cast<std::uint16_t>(caret.cell));
}

// LastCaret and the reserved bytes to zero.
void ClearCaretAndReserved(SettingsRecord& record) {
  PutCaret(record, {});
  std::fill(record.bytes.begin() + kOffReserved, record.bytes.end(), std::uint8_t{0});
}

// The values computed from other settings whenever those are set.
void DeriveSettings(Settings& s) {
  // Expects a colour index already checked: a negative one would wrap around in the unsigned
  // conversion. Call this again after changing keiColor, bkColor or kaigyouMarkType, or the
  // derived values go stale.
  s.keiColorRef = kPaletteRelative + static_cast<std::uint32_t>(s.keiColor);
  s.windowColor = kPaletteRelative + static_cast<std::uint32_t>(s.bkColor);
  // The glyph is a two-byte Shift-JIS character with the shared lead byte 0x81; a type other than
  // 1 selects the second mark.
  s.kaigyouMarkGlyph[0] = 0x81;
  s.kaigyouMarkGlyph[1] = s.kaigyouMarkType == 1 ? 0xA9 : 0xCC;  // "←" or "⇔"
}

// The defaults on this display, the body font as start-up chooses it.
Settings DefaultSettings(const Editor& ed) {
  Settings s;
  // The low-colour overrides must come before DeriveSettings, which computes keiColorRef and
  // windowColor from them.
  if (ed.env.lowColorDisplay) {
    s.keiColor = 7;
    s.bkColor = 19;
  }
  s.bodyFont = {ed.env.defaultFontName, 0, ed.env.defaultFontSize, 0};
  DeriveSettings(s);
  return s;
}

// At most kMaxFaceNameBytes of name, not ending inside a UTF-8 sequence.
std::string CutFaceName(const std::string& name) {
  if (name.size() <= kMaxFaceNameBytes) return name;
  // name[end] is the first byte dropped; while it is a continuation byte (10xxxxxx) the cut moves
  // back to the start of that character. With eleven three-byte characters, 33 bytes, the cut
  // starts at 31, moves to 30 and keeps ten whole characters.
  std::size_t end = kMaxFaceNameBytes;
  while (end > 0 && (static_cast<std::uint8_t>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

// The record's settings and body font over s; the minima and derived values are left alone.
void DecodeSettings(const SettingsRecord& record, Settings& s) {
  // Numbers are taken as they stand, without range checks. ApplySettingsRecord therefore decodes
  // into a copy and sanitizes it before it becomes live.
  const Bytes& b = record.bytes;
  s.ketaSuu = Get16(b, kOffKetaSuu);
  s.gyouSuu = Get16(b, kOffGyouSuu);
  s.vSpace = Get16(b, kOffVSpace);
  s.hSpace = Get16(b, kOffHSpace);
  s.keiDisplay = GetBool(b, kOffKeiDisplay);
  s.keiColor = static_cast<std::int16_t>(Get16(b, kOffKeiColor));
  s.bkColor = static_cast<std::int16_t>(Get16(b, kOffBkColor));
  s.upKeyType = GetBool(b, kOffUpKeyType);
  s.downKeyType = GetBool(b, kOffDownKeyType);
  s.endKeyType = GetBool(b, kOffEndKeyType);
  s.freeCursorFill = GetBool(b, kOffFreeCursorFill);
  s.shioriDisplay = GetBool(b, kOffShioriDisplay);
  s.shioriColor = static_cast<std::int16_t>(Get16(b, kOffShioriColor));
  s.blockColor = static_cast<std::int16_t>(Get16(b, kOffBlockColor));
  s.hankakuOhten = GetBool(b, kOffHankakuOhten);
  s.minusOhten = GetBool(b, kOffMinusOhten);
  s.kaigyouMark = GetBool(b, kOffKaigyouMark);
  s.kaigyouMarkType = static_cast<std::int16_t>(Get16(b, kOffKaigyouMarkType));
  s.kaigyouMarkColor = Get32(b, kOffKaigyouMarkColor);
  s.fastDisplayPage = static_cast<std::int16_t>(Get16(b, kOffFastDisplayPage));
  s.posUpdateQuery = GetBool(b, kOffPosUpdateQuery);
  s.functionKey = GetBool(b, kOffFunctionKey);
  s.quotationType = b[kOffQuotationType];
  s.xcAssign = b[kOffXCAssign];
  // Up to the first zero byte; a field without one yields 32 bytes, which SanitizeSettings refuses.
  const auto nameBegin = b.begin() + kOffFaceName;
  // The search is bounded by the field, so a name without a zero byte cannot run on into the font
  // colour behind it.
  const auto nameEnd = std::find(nameBegin, nameBegin + kFaceNameField, std::uint8_t{0});
  s.bodyFont.name.assign(nameBegin, nameEnd);
  s.bodyFont.color = Get32(b, kOffFontColor);
  s.bodyFont.size = static_cast<std::int16_t>(Get16(b, kOffFontSize));
  s.bodyFont.style = b[kOffFontStyle];
}

// The settings and body font into the record's fields; magic, LastCaret and reserved bytes untouched.
void EncodeSettings(const Settings& s, SettingsRecord& record) {
  Bytes& b = record.bytes;
  Put16(b, kOffKetaSuu, s.ketaSuu);
  Put16(b, kOffGyouSuu, s.gyouSuu);
  Put16(b, kOffVSpace, s.vSpace);
  Put16(b, kOffHSpace, s.hSpace);
  PutBool(b, kOffKeiDisplay, s.keiDisplay);
  Put16(b, kOffKeiColor, static_cast<std::uint16_t>(s.keiColor));
  Put16(b, kOffBkColor, static_cast<std::uint16_t>(s.bkColor));
  PutBool(b, kOffUpKeyType, s.upKeyType);
  PutBool(b, kOffDownKeyType, s.downKeyType);
  PutBool(b, kOffEndKeyType, s.endKeyType);
  PutBool(b, kOffFreeCursorFill, s.freeCursorFill);
  PutBool(b, kOffShioriDisplay, s.shioriDisplay);
  Put16(b, kOffShioriColor, static_cast<std::uint16_t>(s.shioriColor));
  Put16(b, kOffBlockColor, static_cast<std::uint16_t>(s.blockColor));
  PutBool(b, kOffHankakuOhten, s.hankakuOhten);
  PutBool(b, kOffMinusOhten, s.minusOhten);
  PutBool(b, kOffKaigyouMark, s.kaigyouMark);
  Put16(b, kOffKaigyouMarkType, static_cast<std::uint16_t>(s.kaigyouMarkType));
  Put32(b, kOffKaigyouMarkColor, s.kaigyouMarkColor);
  Put16(b, kOffFastDisplayPage, static_cast<std::uint16_t>(s.fastDisplayPage));
  PutBool(b, kOffPosUpdateQuery, s.posUpdateQuery);
  PutBool(b, kOffFunctionKey, s.functionKey);
  Put8(b, kOffQuotationType, s.quotationType);
  Put8(b, kOffXCAssign, s.xcAssign);
  const std::string name = CutFaceName(s.bodyFont.name);
  // The whole field is zeroed first, so no tail of a longer earlier name remains. The cut name is
  // at most one byte shorter than the field's size, which leaves a terminating zero for
  // DecodeSettings to find.
  std::fill_n(b.begin() + kOffFaceName, kFaceNameField, std::uint8_t{0});
  std::copy(name.begin(), name.end(), b.begin() + kOffFaceName);
  Put32(b, kOffFontColor, s.bodyFont.color);
  Put16(b, kOffFontSize, static_cast<std::uint16_t>(s.bodyFont.size));
  Put8(b, kOffFontStyle, s.bodyFont.style);
}

// The platform's fixed font goes by another name on the old system.
void AdjustFontName(std::string& name, bool oldWindows) {
  // The two names are swapped according to the running system, so a record written on one kind of
  // system finds its fixed font on the other. The comparison is exact, including case.
  if (oldWindows && name == "FixedSys") {
    name = "System";
  } else if (!oldWindows && name == "System") {
    name = "FixedSys";
  }
}

// Reads up to size bytes, retrying interrupted and partial reads; the count that arrived.
std::size_t ReadFully(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, into + got, size - got);
    // An interrupted read moved no data and is repeated; end of file and other errors both end the
    // loop, so the caller recognises failure by a count below size.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace

void PutSettingsMagic(SettingsRecord& record) {
  std::memcpy(record.bytes.data(), kSettingsMagic, sizeof kSettingsMagic);
}

// The body font survives the reset. A caller that wants the default font too sets it beforehand,
// as InitializeOptions does.
void ResetSettings(Editor& ed) {
  const FontSpec bodyFont = ed.settings.bodyFont;
  ed.settings = DefaultSettings(ed);
  ed.settings.bodyFont = bodyFont;
}

// Overwrites the document's saved caret and bookmarks with the live ones. Magic and reserved bytes
// stay as they were, so a caller that writes the record out must see to them itself.
void CaptureSettings(Editor& ed) {
  EncodeSettings(ed.settings, ed.record);
  PutCaret(ed.record, {ed.page.pageStart, ed.state.caretLine, ed.state.caretCell});
  ed.savedBookmarks.slots = ed.bookmarks.slots;
}

// Needs ed.record, ed.savedBookmarks and ed.state.lastPos to be set already, since the bookmarks
// are checked against the text's end. Starting from a copy of the live settings keeps the minima,
// which the record does not hold.
void ApplySettingsRecord(Editor& ed) {
  Settings s = ed.settings;
  DecodeSettings(ed.record, s);
  SanitizeSettings(s, DefaultSettings(ed));
  AdjustFontName(s.bodyFont.name, ed.system().IsOldWindows());
  // Comes after sanitizing, so that colours and mark glyph are computed from the corrected values.
  DeriveSettings(s);
  ed.settings = s;
  ed.bookmarks.slots = ed.savedBookmarks.slots;
  ValidateBookmarks(ed);
}

// Keeps the leading run of strictly rising positions within the text and clears everything from
// the first misfit on, in both the live and the saved table. With lastPos 100, slots 5, 20, 20, 40
// keep 5 and 20, and lastBookmark ends at 1; 40 goes too, although valid by itself.
void ValidateBookmarks(Editor& ed) {
  BookmarkTable& table = ed.bookmarks;
  table.lastBookmark = -1;
  TextPos previous = -1;
  for (int i = 0; i < kBookmarkSlots; ++i) {
    const TextPos p = table.slots[i];
    // A position equal to lastPos is accepted, a duplicate is not. An empty slot also ends the
    // run, so bookmarks must be stored without gaps.
    if (p > previous && p >= 0 && p <= ed.state.lastPos) {
      ++table.lastBookmark;
      previous = p;
      continue;
    }
    for (int j = i; j < kBookmarkSlots; ++j) {
      table.slots[j] = kNoPos;
      ed.savedBookmarks.slots[j] = kNoPos;
    }
    return;
  }
}

// Clears the saved side only; the live bookmarks and caret are left to the caller.
void ClearDocumentFields(Editor& ed) {
  ed.savedBookmarks.slots.fill(kNoPos);
  ClearCaretAndReserved(ed.record);
}

CaretRecord RecordCaret(const SettingsRecord& record) {
  return {static_cast<TextPos>(Get32(record.bytes, kOffCaretPageStart)),
          static_cast<std::int16_t>(Get16(record.bytes, kOffCaretLine)),
          static_cast<std::int16_t>(Get16(record.bytes, kOffCaretCell))};
}

// Repairs s in place and returns true if a value had to be replaced. The limits come from
// defaults, not from s, so the minima in s play no part.
bool SanitizeSettings(Settings& s, const Settings& defaults) {
  bool changed = false;
  const auto clamp = [&changed](auto& value, auto low, auto high) {
    using T = std::remove_reference_t<decltype(value)>;
    // The limits are converted to the field's own type before comparing, so they must fit it, and
    // low must not exceed high.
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
  // Stored indexes are signed, so a field of 0xFFFF arrives as -1 and has to be refused at the
  // lower end too.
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
  // A colour with a bit set in its top byte is refused whole rather than masked: 0x01000005 gives
  // the default, not 5.
  orDefault(s.kaigyouMarkColor, (s.kaigyouMarkColor & kColorFlagBits) == 0, defaults.kaigyouMarkColor);
  orDefault(s.fastDisplayPage, s.fastDisplayPage == 0 || s.fastDisplayPage == 1, defaults.fastDisplayPage);
  orDefault(s.quotationType, s.quotationType <= 2, defaults.quotationType);
  orDefault(s.xcAssign, s.xcAssign <= 1, defaults.xcAssign);

  FontSpec& font = s.bodyFont;
  orDefault(font.name, !font.name.empty() && font.name.size() <= kMaxFaceNameBytes, defaults.bodyFont.name);
  orDefault(font.color, (font.color & kColorFlagBits) == 0, defaults.bodyFont.color);
  // Runs before the clamp so that zero or a negative size takes the default; the clamp alone would
  // turn -5 into 1. An oversized value is still cut to kMaxFontSize.
  orDefault(font.size, font.size > 0, defaults.bodyFont.size);
  clamp(font.size, 1, kMaxFontSize);
  if ((font.style & ~kFontStyleBits) != 0) {
    // Unknown style bits are dropped and the known ones kept: 0x13 becomes 0x03.
    font.style &= kFontStyleBits;
    changed = true;
  }
  return changed;
}

bool LoadSettingsFile(Editor& ed) {
  const int fd = ::open(ed.env.settingsFilePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ed.process.settingsFileMissing = true;
    return false;
  }
  SettingsRecord record;
  const std::size_t got = ReadFully(fd, record.bytes.data(), record.bytes.size());
  ::close(fd);
  // A short file is refused, while bytes beyond the record's size are not looked at.
  if (got < record.bytes.size()) {
    AppMessageBox(ed, BoxOwner::None, "Error, Read Ini file.", BoxStyle::Warning);
    return false;
  }
  if (std::memcmp(record.bytes.data(), kSettingsMagic, sizeof kSettingsMagic) != 0) {
    AppMessageBox(ed, BoxOwner::None, "Error, Invalid Ini file.", BoxStyle::Warning);
    return false;
  }
  // Assigned only after both checks, so a refused file leaves the editor's record and settings as
  // they were. ApplySettingsRecord reads from ed.record, so this must come first.
  ed.record = record;
  ApplySettingsRecord(ed);
  // The file's caret and reserved bytes are zero when sound; a damaged file must not make the empty
  // document look moved.
  ClearCaretAndReserved(ed.record);
  return true;
}

void SaveSettingsFile(Editor& ed) {
  AtomicFile file;
  // Done before anything is captured, so a failure here leaves the editor's record untouched.
  if (!file.Create(ed.env.settingsFilePath)) {
    AppMessageBox(ed, BoxOwner::MainWindow, "Error, Create Ini file.", BoxStyle::Warning);
    return;
  }
  // The document's LastCaret and SavedBookmarks must survive, or the unsaved-changes test would change.
  const SettingsRecord keptRecord = ed.record;
  const SavedBookmarks keptBookmarks = ed.savedBookmarks;
  CaptureSettings(ed);
  // The image is copied between capture and restore; any earlier it would hold old settings, any
  // later the restored record.
  SettingsRecord image = ed.record;
  ed.record = keptRecord;
  ed.savedBookmarks = keptBookmarks;
  PutSettingsMagic(image);
  // Works on the image alone: the file carries no caret, while the editor's record keeps the
  // document's.
  ClearCaretAndReserved(image);

  // Commit is attempted only after a complete write, so a failed write does not go on to replace
  // the old file.
  if (!file.Write(image.bytes) || !file.Commit()) {
    AppMessageBox(ed, BoxOwner::MainWindow, "Error, Write Ini file.", BoxStyle::Warning);
    return;
  }
  // The confirmation is left out while settingsFileMissing is set; the error boxes above appear
  // regardless.
  if (!ed.process.settingsFileMissing) {
    const std::string text = "オプションの設定ファイル " + ed.env.settingsFilePath + " を保存しました。\r\r" +
                             "プログラム起動時、この設定が使用されます。";
    AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Information);
  }
}

}  // namespace rxm
