#include "files/TextFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "core/AtomicFile.h"
#include "core/MessageBox.h"
#include "editor/TextPrimitives.h"
#include "files/Document.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kTooLargeText[] = "文書のサイズが大きすぎます。\r\r編集可能なサイズだけ読み込みました。";
constexpr std::uint8_t kCR = 0x0D;

void Warn(Editor& ed, const char* text) { AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Warning); }

// A byte that may not share a cell with the single byte before it.
bool StartsOwnCell(std::uint8_t b) { return IsLeadByte(b) || b == kCR; }

// WorkBufferS and WorkBufferO, or blocks of their sizes when the editor has none.
struct ChunkBuffers {
  std::vector<std::uint8_t> ownS, ownO;
  std::uint8_t* s;  // a chunk read from the file
  std::uint8_t* o;  // its cells
  explicit ChunkBuffers(Editor& ed) {
    s = ed.work.bufferS.get();
    o = ed.work.bufferO.get();
    if (!s) {
      ownS.resize(kWorkBufferSSize);
      s = ownS.data();
    }
    if (!o) {
      ownO.resize(kWorkBufferOSize);
      o = ownO.data();
    }
  }
};

// The file's bytes as cells, read in chunks as if the file were one stream. The cells go to out, cut at
// its size (cut then tells so); false after a short read.
class CellConverter {
 public:
  CellConverter(InputFile& file, std::int64_t size, ChunkBuffers& buffers)
      : file_(file), size_(size), remaining_(size), buffers_(buffers) {}

  bool Run(std::span<std::uint8_t> out, std::int32_t& total, bool& cut) {
    total = 0;
    cut = false;
    const auto room = static_cast<std::int64_t>(out.size());
    while (remaining_ > 0) {
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(remaining_, kTextChunkSize));
      if (file_.Read({buffers_.s, n}) < n) return false;
      remaining_ -= static_cast<std::int64_t>(n);
      std::size_t converted = 0;
      if (!ConvertChunk(n, converted)) return false;
      const std::int64_t before = total;
      if (before + static_cast<std::int64_t>(converted) > room) {
        std::memcpy(out.data() + before, buffers_.o, static_cast<std::size_t>(room - before));
        total = static_cast<std::int32_t>(room);
        cut = true;
        return true;
      }
      std::memcpy(out.data() + before, buffers_.o, converted);
      total = static_cast<std::int32_t>(before + static_cast<std::int64_t>(converted));
    }
    return true;
  }

 private:
  // Converts the n bytes of WorkBufferS into WorkBufferO. A cell that needs the byte after the chunk reads
  // it from the file; a byte that was only looked at is given back by stepping the file back over it.
  bool ConvertChunk(std::size_t n, std::size_t& converted) {
    const std::uint8_t* in = buffers_.s;
    std::uint8_t* o = buffers_.o;
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i, k += 2) {
      const std::uint8_t b = in[i];
      o[k] = b;
      o[k + 1] = 0;
      if (i + 1 < n) {
        if (IsLeadByte(b) || !StartsOwnCell(in[i + 1])) o[k + 1] = in[++i];
        continue;
      }
      if (remaining_ == 0) continue;  // the file's last byte: (b, 0)
      std::uint8_t next = 0;
      if (!ReadOneMore(next)) return false;
      if (IsLeadByte(b) || !StartsOwnCell(next)) {
        o[k + 1] = next;
        --remaining_;
      } else if (!GiveBack()) {
        return false;
      }
    }
    converted = k;
    return true;
  }

  bool ReadOneMore(std::uint8_t& byte) { return file_.Read({&byte, 1}) == 1; }
  // The byte looked at after the chunk starts the next chunk: step back over it.
  bool GiveBack() { return file_.Seek(size_ - remaining_); }

  InputFile& file_;
  const std::int64_t size_;
  std::int64_t remaining_;
  ChunkBuffers& buffers_;
};

}  // namespace

void OpenTextFile(Editor& ed) {
  auto chosen = ed.dialogs().RunFileDialog(FileDialog::OpenText, "*.txt");
  if (!chosen) return;
  auto file = OpenInputFile(*chosen);
  if (!file) {
    Warn(ed, "Error, Open file.");
    return;
  }
  LoadTextFile(ed, *file, *chosen);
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
  // Converted aside first, so that a short read leaves the current document whole.
  // At most two cell bytes per file byte, and never more than the text buffer holds.
  const std::int64_t capacity = ed.text.capacity;
  const auto room = static_cast<std::size_t>(*size >= capacity ? capacity : std::min(capacity, 2 * *size));
  std::unique_ptr<std::uint8_t[]> cells(new (std::nothrow) std::uint8_t[std::max<std::size_t>(room, 1)]);
  ChunkBuffers buffers(ed);
  CellConverter converter(file, *size, buffers);
  std::int32_t total = 0;
  bool cut = false;
  if (!cells || !converter.Run({cells.get(), room}, total, cut)) {
    Warn(ed, "Error, Read file.");
    return;
  }
  if (cut) Warn(ed, kTooLargeText);

  ReplaceDocument(ed, path, cells.get(), total);
  ed.view().MoveEditCaret();
  ed.view().WarmFontCache();
  RepaintPage(ed, true);
}

void SaveTextFile(Editor& ed) {
  const std::string proposal = ReplaceExtension(PathBehindName(ed, ed.document.name), kTextExtension);
  const auto chosen = ed.dialogs().RunFileDialog(FileDialog::SaveText, proposal);
  if (!chosen) return;
  AtomicFile out;
  if (!out.Create(*chosen)) {
    Warn(ed, "Error, Create file.");
    return;
  }
  // The runs between zero bytes are gathered in WorkBufferO and written a block at a time.
  ChunkBuffers buffers(ed);
  const std::span<std::uint8_t> block(buffers.o, kWorkBufferOSize);
  const std::uint8_t* bytes = ed.text.bytes.get();
  const auto textSize = 2 * static_cast<std::size_t>(ed.state.lastPos + 1);
  std::size_t used = 0;
  bool ok = true;
  for (std::size_t i = 0; i < textSize && ok; ++i) {
    if (bytes[i] == 0) continue;  // a fill byte is never a character
    block[used++] = bytes[i];
    if (used == block.size()) {
      ok = out.Write(block);
      used = 0;
    }
  }
  if (ok && used > 0) ok = out.Write(block.first(used));
  if (!ok || !out.Commit()) Warn(ed, "Error, Write file.");
}

}  // namespace rxm
