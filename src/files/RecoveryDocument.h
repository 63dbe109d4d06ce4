// The editor's document into a recovery copy and back, and the copy given up.
#pragma once

#include "core/Editor.h"
#include "files/Recovery.h"

namespace rxm {

// The document as a save would write it now (live settings, caret, bookmarks), the saved baselines untouched.
RecoverySnapshot TakeRecoverySnapshot(const Editor& ed);
// The same into snapshot, whose memory is used again.
void TakeRecoverySnapshot(const Editor& ed, RecoverySnapshot& snapshot);

// True when the document is still exactly what snapshot holds.
bool SnapshotMatches(const Editor& ed, const RecoverySnapshot& snapshot);

// Opens a checked snapshot as the current document, unsaved, under its name and path, with its caret.
void RestoreRecoveryCopy(Editor& ed, const RecoverySnapshot& snapshot);

// The document's changes were saved or given up: its copy goes, and a later change asks for a new one.
void DropRecoveryCopy(Editor& ed);

}  // namespace rxm
