// Recording the text's changes into the undo history, one step per command, within its bounds.
#pragma once

#include <cstdint>
#include <span>

#include "core/Editor.h"

namespace rxm {

// The cells at .. at + removed - 1 are about to be replaced by inserted: call before changing them. Inside a
// step scope the change joins the command's step; outside any it is a step of its own, from the marks,
// bookmarks and caret as they are now to whatever the next history call finds. Without memory for it the
// history empties, with the writer told; the caller's change goes ahead either way.
void RecordChange(Editor& ed, TextPos at, std::int32_t removed, std::span<const std::uint8_t> inserted);

// Forgets every step (New, open, options): what is there now is where undoing stops.
void ClearHistory(Editor& ed);

// Opens a step scope; the outermost one starts a step from the marks, bookmarks and caret as they are now.
// A typed step of one cell joins the typed step before it when the caret has not moved in between.
void BeginStep(Editor& ed, bool typed = false);

// Closes a step scope; the outermost one keeps the step when it changed cells or bookmarks, dropping the
// steps ahead.
void EndStep(Editor& ed);

// Brings the history up to now: a step holding changes ends (an open scope goes on in a fresh one) and a
// saved document marks the place it was saved at. Undo and redo begin with it.
void FlushStep(Editor& ed);

// After an undo or redo: the step open around it starts from what it left, so that the key's scope keeps
// nothing of it.
void RebaseStep(Editor& ed);

// True when there is a step to undo, or to redo.
bool CanUndo(const Editor& ed);
bool CanRedo(const Editor& ed);

// One command as one step: a scope for the lifetime of the guard.
class StepScope {
 public:
  explicit StepScope(Editor& ed, bool typed = false) : ed_(ed) { BeginStep(ed_, typed); }
  ~StepScope() { EndStep(ed_); }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  Editor& ed_;
};

// A command that runs a dialog or the message loop: the enclosing step ends before it, and whatever changes
// it makes form steps of their own (one per confirmed replacement, one per spot-input line).
class StepBreak {
 public:
  explicit StepBreak(Editor& ed);
  ~StepBreak();
  StepBreak(const StepBreak&) = delete;
  StepBreak& operator=(const StepBreak&) = delete;

 private:
  Editor& ed_;
  int depth_;
};

}  // namespace rxm
