/*
 * Opens, saves and resets the editor's document, which on disk is a header followed by two-byte
 * cells. An open runs from OpenDocument to LoadDocument, which finishes its checks and reads the
 * text into a separate buffer before ReplaceDocument changes the editor; only then are the
 * header's settings, bookmarks and caret applied. A save goes the other way: the settings are
 * captured into ed.record, encoded with the bookmarks, and written with the cells to an AtomicFile
 * that is committed last.
 */
#include "files/Document.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include "core/AtomicFile.h"
#include "core/MessageBox.h"
#include "core/NoCase.h"
#include "editor/CaretMoves.h"
#include "editor/History.h"
#include "editor/TextPrimitives.h"
#include "files/RecoveryDocument.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"
#include "settings/DocumentFields.h"
#include "settings/Options.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

constexpr char kNotDocumentText[] =
    "RXMフォーマットのファイルではありません。\r\rテキストファイルなら‐ﾌｧｲﾙ(F)‐ﾃｷｽﾄﾌｧｲﾙを開く‐で読み込んでください。";
constexpr char kTooLargeText[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みます。";

void Warn(Editor& ed, const char* text) { AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Warning); }

bool IsSeparator(char c) { return c == '/' || c == '\\' || c == ':'; }

// Shifting the unsigned form fixes the byte order whatever the host's is: -2 is written as FE FF
// FF FF, and GetInt32 turns it back.
void PutInt32(std::uint8_t* at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t GetInt32(const std::uint8_t* at) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// The header into the SettingsRecord and SavedBookmarks, as they lie in the file.
void DecodeHeader(Editor& ed, std::span<const std::uint8_t, kDocumentHeaderSize> header) {
  std::memcpy(ed.record.bytes.data(), header.data(), kSettingsRecordSize);
  for (int i = 0; i < kBookmarkSlots; ++i) ed.savedBookmarks.slots[i] = GetInt32(&header[kSettingsRecordSize + 4 * i]);
}

// The settings the document carries, applied as the options dialog applies them.
void ApplyDocumentSettings(Editor& ed, std::span<const std::uint8_t, kDocumentHeaderSize> header) {
  // Raised over both the decoding and the applying, and dropped before LoadDocument measures and
  // repaints the page.
  ed.process.paintSuppressed = true;
  DecodeHeader(ed, header);
  ApplySettingsRecord(ed);
  // The notice and the caret come after the document's page is found.
  ApplySettingsToWindow(ed, {.detectQuotation = true, .remakeCaret = false});
  ed.process.paintSuppressed = false;
}

}  // namespace

// Must run before a file's header is decoded, since it clears bookmarks and document fields;
// LoadDocument keeps this order by calling ReplaceDocument ahead of ApplyDocumentSettings.
void ResetDocument(Editor& ed, const std::string& name, const std::string& path) {
  ed.document.name = name;
  ed.document.path = path;
  ed.document.textForm = {};
  ed.document.variants = {};
  ed.desktop().SetCaption(ed.document.name);
  ResetEditorState(ed);
  ClearBookmarks(ed);
  ed.state.documentSaved = true;
  ClearDocumentFields(ed);
  ClearHistory(ed);
}

// The caller must keep bytes within ed.text.capacity, as nothing is checked here; LoadDocument
// cuts the size down beforehand.
void ReplaceDocument(Editor& ed, const std::string& path, const std::uint8_t* cells, std::int32_t bytes) {
  ResetDocument(ed, FileNameOf(path), path);
  ed.dialogMemory.gotoShioriPlaced = false;  // the bookmark dialogs open at their first place again
  ed.dialogMemory.deleteShioriPlaced = false;
  if (bytes > 0) std::memcpy(ed.text.bytes.get(), cells, static_cast<std::size_t>(bytes));
  // lastPos is the index of the last cell: 10 or 11 bytes give 4, and an empty text gives -1.
  ed.state.lastPos = bytes / 2 - 1;  // an odd last byte lies behind the text
  ed.desktop().UpdateCellsInUse(ed.state.lastPos + 1);
}

DocumentFormat FormatOfHeader(std::span<const std::uint8_t, kDocumentHeaderSize> header) {
  // Compared as a zero-terminated string with byte 7 cleared: the first seven bytes decide.
  const auto is = [&](const char* magic) { return std::memcmp(header.data(), magic, 7) == 0; };
  if (is("ID-RXM7")) return DocumentFormat::Version7;
  if (is("ID-RXM8")) return DocumentFormat::Current;
  return DocumentFormat::NotDocument;
}

bool LooksLikeDocument(std::string_view name, std::string_view firstBytes) {
  // substr shortens itself for a file of fewer than six bytes, which then simply compares unequal.
  return EndsWithNoCase(name, kDocumentExtension) || firstBytes.substr(0, 6) == "ID-RXM";
}

bool IsDocumentFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[6] = {};
  in.read(head, sizeof head);
  // For a file that cannot be opened gcount is 0, so the name alone decides.
  return LooksLikeDocument(path, std::string_view(head, static_cast<std::size_t>(in.gcount())));
}

// The counterpart of DecodeHeader. It encodes ed.record as it stands, so current settings reach
// the file only if CaptureSettings ran before.
std::array<std::uint8_t, kDocumentHeaderSize> EncodeHeader(const Editor& ed) {
  std::array<std::uint8_t, kDocumentHeaderSize> header{};
  std::memcpy(header.data(), ed.record.bytes.data(), kSettingsRecordSize);
  for (int i = 0; i < kBookmarkSlots; ++i) PutInt32(&header[kSettingsRecordSize + 4 * i], ed.savedBookmarks.slots[i]);
  return header;
}

void OpenDocument(Editor& ed) {
  std::string path;
  if (ed.process.commandLineOpen) {
    // Cleared before the file is tried, so the next open shows the dialog even when this one
    // fails.
    ed.process.commandLineOpen = false;
    path = ed.process.openFileName;
  } else {
    auto chosen = ed.dialogs().RunFileDialog(FileDialog::Open, kAnyDocumentName);
    if (!chosen) return;
    path = std::move(*chosen);
  }
  auto file = OpenInputFile(path);
  if (!file) {
    Warn(ed, "Error, Open file.");
    return;
  }
  LoadDocument(ed, *file, path);
}

void LoadDocument(Editor& ed, InputFile& file, const std::string& path) {
  const auto size = file.Size();
  if (!size) {
    Warn(ed, "Error, Seek 2.");
    return;
  }
  // A file of exactly the header's size passes and loads as an empty text.
  if (*size < kDocumentHeaderSize) {
    Warn(ed, kNotDocumentText);
    return;
  }
  if (!file.Seek(0)) {
    Warn(ed, "Error, Seek 0.");
    return;
  }
  std::array<std::uint8_t, kDocumentHeaderSize> header{};
  if (file.Read(header) < header.size()) {
    Warn(ed, "Error, Read header.");
    return;
  }
  // The format test ignores this byte, but DecodeHeader later copies the header into ed.record,
  // which thus gets a zero here whatever the file held.
  header[7] = 0;
  const DocumentFormat format = FormatOfHeader(header);
  if (format == DocumentFormat::NotDocument) {
    Warn(ed, kNotDocumentText);
    return;
  }
  if (format == DocumentFormat::Version7) Warn(ed, kVersion7Text);

  std::int64_t textSize = *size - kDocumentHeaderSize;
  if (textSize > ed.text.capacity) {
    Warn(ed, kTooLargeText);
    // Keeps the later copy in ReplaceDocument inside the text buffer; the rest of the file is not
    // read.
    textSize = ed.text.capacity;
  }
  // The text is read aside first, so that a short read leaves the current document whole.
  const auto bytes = static_cast<std::size_t>(textSize);
  // At least one byte is requested, so an empty text still has a buffer. With nothrow, a failed
  // allocation ends in the read warning below instead of an exception.
  std::unique_ptr<std::uint8_t[]> cells(new (std::nothrow) std::uint8_t[std::max<std::size_t>(bytes, 1)]);
  if (!cells || file.Read({cells.get(), bytes}) < bytes) {
    Warn(ed, "Error, Read file.");
    return;
  }
  ReplaceDocument(ed, path, cells.get(), static_cast<std::int32_t>(textSize));

  if (format == DocumentFormat::Current) {
    ApplyDocumentSettings(ed, header);
  } else {
    ed.view().WarmFontCache();
  }
  if (ed.system().IsOldWindows()) ed.desktop().ShowOptionSetOk();
  if (format == DocumentFormat::Current) {
    // The page is measured after the document's settings are applied, and only then is the page
    // with the recorded caret shown. An old-format document skips this, as its header is not
    // decoded.
    MeasurePage(ed);
    const CaretRecord caret = RecordCaret(ed.record);
    ShowPageOf(ed, caret.pageStart, caret.line, caret.cell);
  }
  // Done here for both formats, because ApplySettingsToWindow was told not to remake the caret.
  ed.view().RecreateCaret();
  ed.view().MoveEditCaret();
  RepaintPage(ed, true);
}

bool SaveDocument(Editor& ed, std::string_view name) {
  std::optional<std::string> chosen;
  if (name == kAnyDocumentName) {
    chosen = ed.dialogs().RunFileDialog(FileDialog::SaveAs, name);
  } else {
    // The proposal is built from the full path when name is the current document's: a document
    // from "/a/notes.txt" is offered as "/a/notes.rxm".
    chosen =
        ed.dialogs().RunFileDialog(FileDialog::Save, ReplaceExtension(PathBehindName(ed, name), kDocumentExtension));
  }
  if (!chosen) return false;
  ed.document.name = FileNameOf(*chosen);
  ed.document.path = *chosen;

  // Written beside the old file and renamed over it at the end: a failure leaves the old file as it was.
  AtomicFile out;
  const bool created = out.Create(*chosen);
  ed.desktop().SetCaption(ed.document.name);
  if (!created) {
    Warn(ed, out.Explained("Error, Create file.").c_str());
    return false;
  }
  // Must come before EncodeHeader, which copies ed.record into the header.
  CaptureSettings(ed);
  if (!out.Write(EncodeHeader(ed))) {
    Warn(ed, "Error, Write header.");
    return false;
  }
  // lastPos 4 means 5 cells and 10 bytes; -1 means none, and then the header alone is written.
  const auto textSize = 2 * static_cast<std::size_t>(ed.state.lastPos + 1);
  if (textSize > 0 && !out.Write({ed.text.bytes.get(), textSize})) {
    Warn(ed, "Error, Write file.");
    return false;
  }
  if (!out.Commit()) {
    Warn(ed, "Error, Write file.");
    return false;
  }
  // Reached only after Commit succeeds; each earlier return leaves this flag and the recovery copy
  // untouched.
  ed.state.documentSaved = true;
  DropRecoveryCopy(ed);  // the work is safe in the document now
  return true;
}

std::string ReplaceExtension(std::string_view name, std::string_view ext) {
  // The search includes the separators, so a dot in a folder name is not taken for an extension:
  // "a.b/notes" becomes "a.b/notes.rxm", "x.tar.gz" becomes "x.tar.rxm", and "d/.profile" becomes
  // "d/.profile.rxm".
  const auto last = name.find_last_of("./\\:");
  // A "." that begins a file's name makes it hidden; it is no extension.
  const bool hasExtension =
      last != std::string_view::npos && name[last] == '.' && last > 0 && !IsSeparator(name[last - 1]);
  std::string out(hasExtension ? name.substr(0, last) : name);
  out += ext;
  return out;
}

std::string FileNameOf(std::string_view path) {
  // Only "/" divides here, unlike in ReplaceExtension; a path ending in "/" gives an empty name.
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string PathBehindName(const Editor& ed, std::string_view name) {
  // A document that has no path yet falls through, and its bare name is proposed.
  if (name == ed.document.name && !ed.document.path.empty()) return ed.document.path;
  return std::string(name);
}

}  // namespace rxm
