// The editor's document into a recovery copy and back, and the copy given up.
#pragma once

#include "core/Editor.h"
#include "files/Recovery.h"

namespace rxm {

// The document as a save would write it now, with the live settings, caret and bookmarks; the editor and its
// saved baselines stay untouched.
RecoverySnapshot TakeRecoverySnapshot(const Editor& ed);
// The same into snapshot, whose memory is used again.
void TakeRecoverySnapshot(const Editor& ed, RecoverySnapshot& snapshot);

// True when the document is still exactly what snapshot holds.
bool SnapshotMatches(const Editor& ed, const RecoverySnapshot& snapshot);

// Opens snapshot as the current document under its own name and path, with its settings, bookmarks and
// caret, and unsaved. The snapshot must have passed the copy's checks.
void RestoreRecoveryCopy(Editor& ed, const RecoverySnapshot& snapshot);

// The document's changes were saved or given up: its copy goes, and a later change asks for a new one.
void DropRecoveryCopy(Editor& ed);

}  // namespace rxm
