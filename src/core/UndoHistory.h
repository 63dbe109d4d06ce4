// The undo history: the steps of the text's changes, each with the marks, bookmarks and caret around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/EditorState.h"
#include "core/TextBuffer.h"

namespace rxm {

inline constexpr std::size_t kHistoryStepLimit = 10000;             // steps kept; the oldest go first
inline constexpr std::size_t kHistoryByteLimit = 64 * 1024 * 1024;  // bytes kept, cells and bookkeeping

// One replacement of cells: what stood at at before, and what stands there after.
struct CellChange {
  TextPos at = 0;                      // first cell replaced
  std::vector<std::uint8_t> removed;   // the cells' bytes before the change
  std::vector<std::uint8_t> inserted;  // the cells' bytes after it
};

// Where the caret stood: the page as its start and number, the grid position on it.
struct CaretPlace {
  std::int32_t page = 1;  // CurrentPage
  TextPos pageStart = 0;  // PageStart
  std::int16_t line = 0;  // CaretLine
  std::int16_t cell = 0;  // CaretCell
};

// What the marks and the caret were around a step.
struct StepEnds {
  TextPos lastPos = kNoPos;  // LastPos: a text of another length is not the one recorded
  BlockMarks marks;          // the block marks
  BookmarkTable bookmarks;   // the live bookmarks
  CaretPlace caret;          // the caret
};

// One command's changes, undone together.
struct HistoryStep {
  std::vector<CellChange> changes;  // in the order they were made
  StepEnds before;                  // the state the command started from
  StepEnds after;                   // the state it left
  std::size_t bytes = 0;            // what the step holds, for the bound
  bool typed = false;               // typed input: the next typed cell may join it
};

// Asked before a step's bytes are taken; a test answers false to make the recording run out of memory.
using HistoryGate = std::function<bool(std::size_t bytes)>;

struct UndoHistory {
  std::deque<HistoryStep> steps;              // oldest first
  std::size_t done = 0;                       // steps[0 .. done-1] are applied; the rest can be redone
  std::size_t bytes = 0;                      // the bytes of every step in steps
  std::ptrdiff_t savedAt = 0;                 // done at the last save, open or new; -1 once that state is out of reach
  int depth = 0;                              // open step scopes; a change outside any opens a step of its own
  bool open = false;                          // a step is being gathered in current
  bool lost = false;                          // the open step could not be recorded; the history empties at its end
  bool applying = false;                      // an undo or redo is changing the text: nothing is recorded
  bool typing = false;                        // the last step kept was typed input and nothing has happened since
  HistoryStep current;                        // the step being gathered
  std::size_t stepLimit = kHistoryStepLimit;  // the bound in steps
  std::size_t byteLimit = kHistoryByteLimit;  // the bound in bytes
  HistoryGate allow;                          // empty: every recording is attempted
};

}  // namespace rxm
