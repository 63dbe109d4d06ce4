// The document file: a 256-byte header of settings and bookmarks, then the text cells as they lie in memory.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Editor.h"
#include "core/InputFile.h"

namespace rxm {

// The name that makes the save ask for a new file name.
inline constexpr char kAnyDocumentName[] = "*.rxm";
inline constexpr char kDocumentExtension[] = ".rxm";
// The warning a document of the old format gives: its text is read, its settings are not.
inline constexpr char kVersion7Text[] = "RXM Ver.7 との互換性はありません。\r\rテキストのみ読み込みます。";

// What the first seven bytes of a header say.
enum class DocumentFormat {
  NotDocument,  // neither magic
  Version7,     // "ID-RXM7": only the text is read
  Current,      // "ID-RXM8": settings, bookmarks, caret and text
};

// The format of a header; byte 7 is never looked at, so "ID-RXM8" followed by any byte is current.
DocumentFormat FormatOfHeader(std::span<const std::uint8_t, kDocumentHeaderSize> header);

// The header a save writes: the SettingsRecord, then SavedBookmarks little-endian.
std::array<std::uint8_t, kDocumentHeaderSize> EncodeHeader(const Editor& ed);

// Whether a file is opened as a document rather than read as text: named as one (in any case) or beginning as
// one ("ID-RXM", whatever follows); the open then says what is wrong with a damaged or foreign one.
bool LooksLikeDocument(std::string_view name, std::string_view firstBytes);
// The same for the file at path, from its name and first bytes.
bool IsDocumentFile(const std::string& path);

// Asks for a document in the open dialog, or takes openFileName once when CommandLineOpen is set, and
// opens it. Every refusal and failure shows its message and leaves the current document as it was.
void OpenDocument(Editor& ed);

// The open after the file is chosen and opened: checks, reads the whole text aside, and only then
// replaces the document named after path.
void LoadDocument(Editor& ed, InputFile& file, const std::string& path);

// An empty, saved document named name (the caption too) with path as its full path, "" for a new one: no
// text, marks, bookmarks or LastCaret; the settings stay.
void ResetDocument(Editor& ed, const std::string& name, const std::string& path);

// Replaces the document by cells read aside, once every check and read of the file has succeeded: named
// after path, no marks or bookmarks, saved.
void ReplaceDocument(Editor& ed, const std::string& path, const std::uint8_t* cells, std::int32_t bytes);

// "*.rxm" asks for a new name; any other name (normally DocumentName, standing for the full path the
// document came from) is proposed with the extension ".rxm". The dialog is shown every time.
// DocumentSaved is set only when the file was written completely; a failed save leaves the old file.
// True only when the file was written completely: a cancelled or failed save is no save.
bool SaveDocument(Editor& ed, std::string_view name);

// name with the extension after its last "." replaced by ext, or ext appended when the name has none:
// a "." counts only when no "/", "\" or ":" follows it and it does not begin the file's name.
std::string ReplaceExtension(std::string_view name, std::string_view ext);

// The file's name without its folder.
std::string FileNameOf(std::string_view path);

// The name a save proposes before the extension rule: the full path behind DocumentName, or name itself.
std::string PathBehindName(const Editor& ed, std::string_view name);

}  // namespace rxm
