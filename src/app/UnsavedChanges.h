// The questions before unsaved work is given up: before the document is replaced, before the program ends,
// and the New command they guard.
#pragma once

#include "core/Editor.h"

namespace rxm {

// True when the text, the bookmarks or (with PosUpdateQuery) the caret changed since the last save.
bool HasUnsavedChanges(const Editor& ed);

// Before replacing the document: true to go on, false to stop (Cancel, or a save that did not happen).
bool AskSaveChanges(Editor& ed);

// The close query and the shutdown query: true when the program may end (after Yes, only if saved).
bool QueryEnd(Editor& ed);

// The New command: an empty untitled document, settings kept.
void NewDocument(Editor& ed);

inline constexpr char kAskSaveText[] = "文書は更新されています，保存しますか？";
inline constexpr char kConfirmExitText[] = "『紙燕』を終了します。";

}  // namespace rxm
