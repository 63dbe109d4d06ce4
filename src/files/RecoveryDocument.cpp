/*
 * Turns the live editor into a snapshot in memory, tells whether a snapshot still matches, and
 * loads one back. Taking and matching share one header builder and one text length, so an
 * unchanged document compares equal byte for byte. Restoring feeds the snapshot's image to the
 * ordinary document loader as if it were a file, then sets the name, path and choices that the
 * image does not carry.
 */
#include "files/RecoveryDocument.h"

#include <algorithm>
#include <cstring>

#include "files/Document.h"
#include "files/RecoveryWriter.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

// The header a save would write now, made aside: a save's capture would move the unsaved-changes baselines.
std::array<std::uint8_t, kDocumentHeaderSize> LiveHeader(const Editor& ed) {
  SettingsRecord record = ed.record;
  PutSettingsMagic(record);
  EncodeSettings(ed.settings, record);
  PutRecordCaret(record, StoredCaret(ed));
  // Zero-filled first, so bytes that neither the record nor the bookmarks cover are the same each
  // time and cannot upset a comparison.
  std::array<std::uint8_t, kDocumentHeaderSize> header{};
  std::copy(record.bytes.begin(), record.bytes.end(), header.begin());
  for (int i = 0; i < kBookmarkSlots; ++i) {
    const auto u = static_cast<std::uint32_t>(ed.bookmarks.slots[i]);
    // Little-endian, four bytes a slot: slot 2 starts 8 bytes after the settings record.
    for (int b = 0; b < 4; ++b) header[kSettingsRecordSize + 4 * i + b] = static_cast<std::uint8_t>(u >> (8 * b));
  }
  return header;
}

// lastPos is the index of the last two-byte cell: 9 gives 20 bytes, and -1 gives 0 for an empty
// text.
std::size_t TextBytes(const Editor& ed) { return 2 * static_cast<std::size_t>(ed.state.lastPos + 1); }

// The document part of a copy, read as a file.
class SnapshotFile : public InputFile {
 public:
  explicit SnapshotFile(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::optional<std::int64_t> Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  bool Seek(std::int64_t offset) override {
    if (offset < 0) return false;
    pos_ = static_cast<std::size_t>(offset);
    return true;
  }
  std::size_t Read(std::span<std::uint8_t> into) override {
    const std::size_t n = pos_ < bytes_.size() ? std::min(into.size(), bytes_.size() - pos_) : 0;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), n, into.begin());
    pos_ += n;
    return n;
  }

 private:
  // Only a reference: the vector must outlive this object.
  const std::vector<std::uint8_t>& bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

RecoverySnapshot TakeRecoverySnapshot(const Editor& ed) {
  RecoverySnapshot s;
  TakeRecoverySnapshot(ed, s);
  return s;
}

void TakeRecoverySnapshot(const Editor& ed, RecoverySnapshot& s) {
  s.name = ed.document.name;
  s.path = ed.document.path;
  s.variants = ed.document.variants.Choices();
  const auto header = LiveHeader(ed);
  const std::size_t text = TextBytes(ed);
  // Clearing keeps the capacity, so repeated snapshots into the same object seldom allocate.
  s.document.clear();
  s.document.reserve(header.size() + text);
  s.document.insert(s.document.end(), header.begin(), header.end());
  s.document.insert(s.document.end(), ed.text.bytes.get(), ed.text.bytes.get() + text);
}

bool SnapshotMatches(const Editor& ed, const RecoverySnapshot& snapshot) {
  const std::size_t text = TextBytes(ed);
  // The size is compared first because both memcmp calls below rely on it to stay inside the
  // snapshot.
  if (snapshot.document.size() != kDocumentHeaderSize + text || snapshot.name != ed.document.name ||
      snapshot.path != ed.document.path || snapshot.variants != ed.document.variants.Choices()) {
    return false;
  }
  const auto header = LiveHeader(ed);
  return std::memcmp(snapshot.document.data(), header.data(), header.size()) == 0 &&
         (text == 0 || std::memcmp(snapshot.document.data() + kDocumentHeaderSize, ed.text.bytes.get(), text) == 0);
}

void RestoreRecoveryCopy(Editor& ed, const RecoverySnapshot& snapshot) {
  SnapshotFile file(snapshot.document);
  LoadDocument(ed, file, snapshot.path);
  // These follow the load so that the snapshot's values are the ones that stand.
  ed.document.name = snapshot.name;
  ed.document.path = snapshot.path;
  ed.document.variants.SetChoices(snapshot.variants);
  ed.desktop().SetCaption(ed.document.name);
  ed.state.documentSaved = false;  // the work was never saved
}

void DropRecoveryCopy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  r.kept.reset();
  r.requested = false;
  if (r.writer) r.writer->Remove();
}

}  // namespace rxm
