#include "files/TextFile.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/AtomicFile.h"
#include "core/MessageBox.h"
#include "editor/Input.h"
#include "editor/TextPrimitives.h"
#include "files/Document.h"
#include "files/TextCells.h"
#include "files/TextEncoding.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kTooLargeText[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みました。";
constexpr char kUnreadableText[] = "シフトJISとして読めない文字が";
constexpr char kUnreadableCount[] = "か所あったため、UTF-8では「\uFFFD」(U+FFFD) に置き換えて保存しました。";
constexpr char kFitsNone[] = "文字コードを判別できなかったため、シフトJISとして読み込みました。";
constexpr char kEucJpNotice[] = "EUC-JPでは保存できないため、UTF-8を選んであります。";
constexpr char kIso2022JpNotice[] = "ISO-2022-JPでは保存できないため、UTF-8を選んであります。";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kLF = 0x0A;

void Warn(Editor& ed, const char* text) { AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Warning); }

// WorkBufferO, or a block of its size when the editor has none.
struct OutputBlock {
  std::vector<std::uint8_t> own;
  std::span<std::uint8_t> bytes;  // where the runs are gathered
  explicit OutputBlock(Editor& ed) {
    std::uint8_t* o = ed.work.bufferO.get();
    if (!o) {
      own.resize(kWorkBufferOSize);
      o = own.data();
    }
    bytes = {o, kWorkBufferOSize};
  }
};

// The characters of replaced that became 〓 within the first consumed bytes of the text.
std::vector<char32_t> ReplacedWithin(const DecodedText& text, std::size_t consumed) {
  std::vector<char32_t> kept;
  for (std::size_t k = 0; k < text.replaced.size(); ++k)
    if (text.replacedAt[k] < consumed) kept.push_back(text.replaced[k]);
  return kept;
}

// The form a save writes back: UTF-16, EUC-JP and ISO-2022-JP have no kind of their own and are written as
// UTF-8 with the file's line ends.
TextForm FormOf(const DetectedEncoding& detected, std::string_view cp932, bool lfLineEnds) {
  TextForm form;
  form.lfLineEnds = lfLineEnds;
  if (detected.encoding == FileEncoding::ShiftJis) return form;
  form.kind = TextKind::Utf8;
  form.crLfUtf8 = cp932.find("\r\n") != std::string_view::npos;
  form.byteOrderMark = detected.encoding == FileEncoding::Utf8 && detected.markSize > 0;
  if (detected.encoding == FileEncoding::EucJp) form.origin = TextOrigin::EucJp;
  if (detected.encoding == FileEncoding::Iso2022Jp) form.origin = TextOrigin::Iso2022Jp;
  return form;
}

// What the save dialog says of the kind it proposes.
std::string_view SaveNotice(const TextForm& form) {
  switch (form.origin) {
    case TextOrigin::EucJp: return kEucJpNotice;
    case TextOrigin::Iso2022Jp: return kIso2022JpNotice;
    case TextOrigin::Writable: break;
  }
  return {};
}

// Writes the Shift-JIS bytes of the text: the runs between zero bytes, gathered in WorkBufferO and written a
// block at a time; with lfLineEnds each newline cell as LF.
bool WriteShiftJis(Editor& ed, AtomicFile& out, bool lfLineEnds) {
  OutputBlock buffer(ed);
  const std::span<std::uint8_t> block = buffer.bytes;
  const std::uint8_t* bytes = ed.text.bytes.get();
  const auto textSize = 2 * static_cast<std::size_t>(ed.state.lastPos + 1);
  std::size_t used = 0;
  for (std::size_t i = 0; i < textSize; i += 2) {
    if (used + 2 > block.size()) {
      if (!out.Write(block.first(used))) return false;
      used = 0;
    }
    if (lfLineEnds && bytes[i] == kCR && bytes[i + 1] == kLF) {
      block[used++] = kLF;
      continue;
    }
    if (bytes[i] != 0) block[used++] = bytes[i];  // a fill byte is never a character
    if (bytes[i + 1] != 0) block[used++] = bytes[i + 1];
  }
  return used == 0 || out.Write(block.first(used));
}

// Writes the text as UTF-8, each shared code as the character the document holds, with the mark and the
// line ends of the file it was read from.
bool WriteUtf8(Editor& ed, AtomicFile& out, std::size_t& unreadable) {
  const TextForm& form = ed.document.textForm;
  const auto textSize = 2 * static_cast<std::size_t>(ed.state.lastPos + 1);
  const Utf8Text text = CellsToUtf8({ed.text.bytes.get(), textSize}, ed.document.variants, form.crLfUtf8);
  unreadable = text.unreadable;
  const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(text.bytes.data()), text.bytes.size()};
  // An escape character the text holds can make its bytes a valid ISO-2022-JP file, which would open as other
  // characters: the mark keeps them UTF-8.
  const bool mark = form.byteOrderMark || (text.bytes.find('\x1b') != std::string::npos &&
                                           DetectEncoding(bytes, true).encoding == FileEncoding::Iso2022Jp);
  if (mark && !out.Write({reinterpret_cast<const std::uint8_t*>(kByteOrderMark), 3})) return false;
  return out.Write(bytes);
}

// A text file's text as cells, read aside.
struct ImportedText {
  std::vector<std::uint8_t> cells;  // the cells, cut at the capacity
  bool cut;                         // the text needed more than the capacity
  TextForm form;                    // what a text save writes back
  std::vector<char32_t> replaced;   // the characters that became 〓 within the cells
  VariantCounts variants;           // the characters of shared codes the file used
  bool fitsNone;                    // read as Shift-JIS although it is not
};

// Reads the file from its start, tells its encoding and converts its text; nullopt after a short read.
std::optional<ImportedText> ReadText(InputFile& file, std::int64_t size, std::int64_t capacity) {
  // Only as far as the text could fill the buffer: three bytes of UTF-8 may give one of code page 932
  // (half-width katakana), and cells never take less room than their bytes.
  const auto headSize = static_cast<std::size_t>(std::min<std::int64_t>(size, 3 * capacity + 4));
  std::vector<std::uint8_t> head(headSize);
  for (std::size_t at = 0; at < headSize;) {
    const std::size_t n = file.Read(std::span(head).subspan(at, std::min(kTextChunkSize, headSize - at)));
    if (n == 0) return std::nullopt;
    at += n;
  }
  const DetectedEncoding detected = DetectEncoding(head, static_cast<std::int64_t>(headSize) == size);
  const DecodedText text = DecodeText(head, detected);
  const std::span<const std::uint8_t> cp932(reinterpret_cast<const std::uint8_t*>(text.cp932.data()),
                                            text.cp932.size());
  const bool lfLineEnds = HasLfLineEnds(cp932);
  // At most two cell bytes per text byte, and never more than the text buffer holds.
  std::vector<std::uint8_t> cells(static_cast<std::size_t>(std::min<std::int64_t>(capacity, 2 * cp932.size())));
  const PackedText packed = TextToCells(cp932, lfLineEnds, cells);
  cells.resize(packed.cellBytes);
  return ImportedText{std::move(cells),
                      packed.cut,
                      FormOf(detected, text.cp932, lfLineEnds),
                      ReplacedWithin(text, packed.consumed),
                      text.variants,
                      detected.fitsNone};
}

}  // namespace

void OpenTextFile(Editor& ed) {
  auto chosen = ed.dialogs().RunFileDialog(FileDialog::OpenText, "*.txt");
  if (chosen) OpenTextFileAt(ed, *chosen);
}

void OpenTextFileAt(Editor& ed, const std::string& path) {
  auto file = OpenInputFile(path);
  if (!file) {
    Warn(ed, "Error, Open file.");
    return;
  }
  LoadTextFile(ed, *file, path);
}

void LoadTextFile(Editor& ed, InputFile& file, const std::string& path) {
  const auto size = file.Size();
  if (!size) {
    Warn(ed, "Error, Seek 2.");
    return;
  }
  if (!file.Seek(0)) {
    Warn(ed, "Error, Seek 0.");
    return;
  }
  std::optional<ImportedText> text;
  try {
    text = ReadText(file, *size, ed.text.capacity);
  } catch (const std::bad_alloc&) {
    // no room to convert: the current document stays, as after a failed read
  }
  if (!text) {
    Warn(ed, "Error, Read file.");
    return;
  }
  if (text->cut) Warn(ed, kTooLargeText);

  ReplaceDocument(ed, path, text->cells.data(), static_cast<std::int32_t>(text->cells.size()));
  ed.document.textForm = text->form;
  const std::vector<ChangedChar> changed = ed.document.variants.Take(text->variants);
  ed.view().MoveEditCaret();
  ed.view().WarmFontCache();
  RepaintPage(ed, true);
  if (text->fitsNone) AppMessageBox(ed, BoxOwner::MainWindow, kFitsNone, BoxStyle::Information);
  TellReplacedCharacters(ed, text->replaced, changed);
}

void SaveTextFile(Editor& ed) {
  const std::string proposal = ReplaceExtension(PathBehindName(ed, ed.document.name), kTextExtension);
  const TextForm form = ed.document.textForm;
  const auto chosen = ed.dialogs().RunTextSaveDialog(proposal, form.kind, SaveNotice(form));
  if (!chosen) return;
  AtomicFile out;
  if (!out.Create(chosen->path)) {
    Warn(ed, out.Explained("Error, Create file.").c_str());
    return;
  }
  std::size_t unreadable = 0;
  bool ok = false;
  try {
    ok = chosen->kind == TextKind::Utf8 ? WriteUtf8(ed, out, unreadable) : WriteShiftJis(ed, out, form.lfLineEnds);
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok || !out.Commit()) {
    Warn(ed, "Error, Write file.");
    return;
  }
  if (unreadable > 0) {
    AppMessageBox(ed, BoxOwner::MainWindow,
                  std::string(kUnreadableText) + std::to_string(unreadable) + kUnreadableCount, BoxStyle::Information);
  }
}

}  // namespace rxm
