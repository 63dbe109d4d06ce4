#include "app/UnsavedChanges.h"

#include "core/MessageBox.h"
#include "files/Document.h"
#include "files/RecoveryDocument.h"
#include "render/PagePainter.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm {

bool HasUnsavedChanges(const Editor& ed) {
  if (!ed.state.documentSaved) return true;
  for (int i = 0; i < kBookmarkSlots; ++i) {
    if (ed.bookmarks.slots[i] != ed.savedBookmarks.slots[i]) return true;
  }
  if (ed.settings.posUpdateQuery) {
    if (StoredCaret(ed) != RecordCaret(ed.record)) return true;
  }
  return false;
}

bool AskSaveChanges(Editor& ed) {
  if (!HasUnsavedChanges(ed)) return true;
  switch (AppMessageBox(ed, BoxOwner::MainWindow, kAskSaveText, BoxStyle::WarningYesNoCancel)) {
    // A save that was cancelled or failed must not let the document be replaced.
    case BoxAnswer::Yes: return SaveDocument(ed, ed.document.name);
    case BoxAnswer::Cancel: return false;
    default: DropRecoveryCopy(ed); return true;  // the changes are given up
  }
}

bool QueryEnd(Editor& ed) {
  if (!HasUnsavedChanges(ed)) return true;
  switch (AppMessageBox(ed, BoxOwner::MainWindow, kAskSaveText, BoxStyle::WarningYesNoCancel)) {
    // The save's own outcome: DocumentSaved may have been true already, with only bookmarks changed.
    case BoxAnswer::Yes: return SaveDocument(ed, ed.document.name);
    case BoxAnswer::No:
      if (AppMessageBox(ed, BoxOwner::MainWindow, kConfirmExitText, BoxStyle::InformationYesNo) != BoxAnswer::Yes) {
        return false;
      }
      DropRecoveryCopy(ed);  // the changes are given up
      return true;
    default: return false;
  }
}

void NewDocument(Editor& ed) {
  if (!AskSaveChanges(ed)) return;
  ResetDocument(ed, kNewDocumentName, "");
  ed.desktop().UpdateCellsInUse(ed.state.lastPos + 1);
  ed.view().MoveEditCaret();
  RepaintPage(ed, true);
  ed.view().PlaceImeWindow();
}

}  // namespace rxm
