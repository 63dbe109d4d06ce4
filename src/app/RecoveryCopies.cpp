#include "app/RecoveryCopies.h"

#include <string>

#include "app/UnsavedChanges.h"
#include "core/MessageBox.h"
#include "files/RecoveryDocument.h"

namespace rxm {
namespace {

// The question for a copy; one of another machine, or damaged, says so.
std::string OfferText(const RecoveryCopy& copy, OwnerState owner) {
  std::string text = "前回保存されずに終了した文書「" + copy.snapshot.name + "」があります。";
  if (owner != OwnerState::Unknown && !copy.damaged) return text + "復元しますか？";
  text += "\r\r";
  if (owner == OwnerState::Unknown) {
    const std::string& host = copy.entry.owner.host;
    const bool shown = !host.empty() && !HasControlCharacter(host);
    text += "別の機器名「" + (shown ? host : std::string("(不明)")) + "」で書かれた控えです。";
  }
  return text + (copy.damaged ? kDamagedCopyText : "復元しますか？");
}

// Hands the document as it stands to the writer.
void RequestCopy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  // Once the writer is done with the last snapshot, its memory takes the next one: no fresh pages to fault in.
  std::shared_ptr<RecoverySnapshot> next =
      r.kept && r.writer->Idle() && r.kept.use_count() == 1 ? r.kept : std::make_shared<RecoverySnapshot>();
  TakeRecoverySnapshot(ed, *next);
  r.kept = std::move(next);
  r.requested = true;
  r.requestedAt = ed.system().TickCount();
  r.writer->Keep(r.kept);
}

}  // namespace

std::unique_ptr<RecoveryWriter> StartRecovery(Editor& ed) {
  if (ed.env.stateDir.empty()) return nullptr;
  auto writer = std::make_unique<RecoveryWriter>(RecoveryFolder(ed.env.stateDir), ThisProcess());
  ed.recovery.writer = writer.get();
  return writer;
}

void KeepRecoveryCopy(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (!r.writer || ed.process.messageBoxOpen) return;
  if (r.writer->TakeFailure()) {
    r.kept.reset();  // not on disk: asked for again once the gap has passed
    if (!r.failureShown) {
      r.failureShown = true;
      AppMessageBox(ed, BoxOwner::MainWindow, kRecoveryFailedText, BoxStyle::Information);
      return;  // the document may have changed while the box was open; the next tick looks
    }
  }
  if (!HasUnsavedChanges(ed)) {
    if (r.requested) DropRecoveryCopy(ed);
    return;
  }
  // The gap first: it is cheap, and the comparison reads the whole text.
  if (r.requested && ed.system().TickCount() - r.requestedAt < kRecoveryGapMs) return;
  if (r.kept && SnapshotMatches(ed, *r.kept)) return;
  RequestCopy(ed);
}

bool OfferRecoveryCopies(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (!r.writer) return false;
  // The document as the start leaves it lends its header to a damaged copy that lost its own.
  const RecoverySnapshot fresh = TakeRecoverySnapshot(ed);
  for (const RecoveryEntry& entry : ListOrphanedCopies(r.writer->Folder())) {
    const RecoveryClaim claim(entry.file);
    if (!claim.Held()) continue;  // another start is offering it
    // Nothing of a text in it, or no orphan after all: left where it is, as it was never offered.
    const std::optional<RecoveryCopy> copy = ReadFoundCopy(entry.file, fresh.document);
    if (!copy) continue;
    const OwnerState owner = StateOfOwner(copy->entry.owner);
    if (owner == OwnerState::Running) continue;
    if (AppMessageBox(ed, BoxOwner::MainWindow, OfferText(*copy, owner), BoxStyle::WarningYesNo) !=
        BoxAnswer::Yes) {
      RemoveRecoveryCopy(entry.file);
      continue;
    }
    RestoreRecoveryCopy(ed, copy->snapshot);
    // The work is in this run's copy before the old one goes; a text cut to a smaller buffer keeps it whole.
    RequestCopy(ed);
    const bool whole =
        copy->snapshot.document.size() - kDocumentHeaderSize <= static_cast<std::size_t>(ed.text.capacity);
    if (r.writer->Flush() && whole && entry.file != r.writer->CopyPath()) RemoveRecoveryCopy(entry.file);
    return true;
  }
  return false;
}

void EndRecovery(Editor& ed) {
  RecoveryState& r = ed.recovery;
  if (!r.writer) return;
  DropRecoveryCopy(ed);
  r.writer->Flush();
  r.writer = nullptr;
}

}  // namespace rxm
