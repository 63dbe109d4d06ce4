#include "editor/History.h"

#include <new>
#include <utility>

#include "core/MessageBox.h"

namespace rxm {
namespace {

constexpr char kHistoryLostText[] =
    "メモリが足りないため、元に戻す（Ctrl+Z）ための記録を消しました。\r\r編集はそのまま行いました。";

StepEnds EndsNow(const Editor& ed) {
  return {ed.state.lastPos, ed.state.marks, ed.bookmarks,
          CaretPlace{ed.page.currentPage, ed.page.pageStart, ed.state.caretLine, ed.state.caretCell}};
}

void Forget(UndoHistory& h) {
  h.steps.clear();
  h.done = 0;
  h.bytes = 0;
  h.current.changes.clear();
  h.current.bytes = 0;
}

void OpenStep(Editor& ed, bool typed = false) {
  UndoHistory& h = ed.history;
  h.open = true;
  h.lost = false;
  h.current.changes.clear();
  h.current.bytes = 0;
  h.current.typed = typed;
  h.current.before = EndsNow(ed);
  if (!typed) h.typing = false;
}

bool SameEnds(const StepEnds& a, const StepEnds& b) {
  return a.lastPos == b.lastPos && a.marks.begin == b.marks.begin && a.marks.end == b.marks.end &&
         a.bookmarks.lastBookmark == b.bookmarks.lastBookmark && a.bookmarks.slots == b.bookmarks.slots &&
         a.caret.page == b.caret.page && a.caret.pageStart == b.caret.pageStart && a.caret.line == b.caret.line &&
         a.caret.cell == b.caret.cell;
}

// One typed cell right behind the typed step before, from where that one left everything, joins it: unless
// the document was saved in between, which undoing must still reach.
bool JoinTyped(UndoHistory& h) {
  const HistoryStep& cur = h.current;
  if (!h.typing || !cur.typed || h.done == 0 || h.done != h.steps.size() ||
      h.savedAt == static_cast<std::ptrdiff_t>(h.done) || cur.changes.size() != 1)
    return false;
  const CellChange& c = cur.changes.front();
  HistoryStep& last = h.steps.back();
  if (!c.removed.empty() || c.inserted.size() != 2 || last.changes.empty() || !SameEnds(last.after, cur.before))
    return false;
  CellChange& tail = last.changes.back();
  if (!tail.removed.empty() || tail.at + static_cast<TextPos>(tail.inserted.size() / 2) != c.at) return false;
  tail.inserted.insert(tail.inserted.end(), c.inserted.begin(), c.inserted.end());
  last.after = cur.after;
  last.bytes += c.inserted.size();
  h.bytes += c.inserted.size();
  return true;
}

// The oldest steps go while the history holds more than its bounds allow.
void Trim(UndoHistory& h) {
  while (!h.steps.empty() && (h.steps.size() > h.stepLimit || h.bytes > h.byteLimit)) {
    h.bytes -= h.steps.front().bytes;
    h.steps.pop_front();
    if (h.done > 0) --h.done;
    h.savedAt = h.savedAt > 0 ? h.savedAt - 1 : -1;
  }
}

// Out of memory for the history: it empties, and the writer hears of it once per step.
void Lose(Editor& ed) {
  UndoHistory& h = ed.history;
  const bool told = h.lost;
  Forget(h);
  h.current.changes.shrink_to_fit();
  h.savedAt = -1;
  h.lost = true;
  if (!told) AppMessageBox(ed, BoxOwner::MainWindow, kHistoryLostText, BoxStyle::Warning);
}

void CloseStep(Editor& ed) {
  UndoHistory& h = ed.history;
  h.open = false;
  const StepEnds now = EndsNow(ed);
  // Bookmarks are kept with the document, so a command that only sets or removes one is a step too.
  const bool changed = !h.current.changes.empty() ||
                       h.current.before.bookmarks.lastBookmark != now.bookmarks.lastBookmark ||
                       h.current.before.bookmarks.slots != now.bookmarks.slots;
  if (h.lost || !changed) {
    h.lost = false;
    h.current.changes.clear();
    h.current.bytes = 0;
    return;
  }
  h.current.after = now;
  h.current.bytes += sizeof(HistoryStep);
  const bool typed = h.current.typed;
  try {
    if (JoinTyped(h)) {
      h.current.changes.clear();
      Trim(h);
      return;
    }
  } catch (const std::bad_alloc&) {
    // Joining found no memory: the step is kept on its own instead.
  }
  // A new change after an undo: the steps ahead are out of reach, and so is a save among them.
  while (h.steps.size() > h.done) {
    h.bytes -= h.steps.back().bytes;
    h.steps.pop_back();
  }
  if (h.savedAt > static_cast<std::ptrdiff_t>(h.done)) h.savedAt = -1;
  try {
    h.steps.push_back(std::move(h.current));
  } catch (const std::bad_alloc&) {
    Lose(ed);
    h.lost = false;
    return;
  }
  h.current = HistoryStep{};
  h.bytes += h.steps.back().bytes;
  ++h.done;
  h.typing = typed;
  Trim(h);
}

}  // namespace

void FlushStep(Editor& ed) {
  UndoHistory& h = ed.history;
  if (h.open && (h.lost || !h.current.changes.empty())) {
    CloseStep(ed);
    if (h.depth > 0) OpenStep(ed);
  }
  // DocumentSaved holds only while nothing changed since the save: the save was made here.
  if (ed.state.documentSaved) h.savedAt = static_cast<std::ptrdiff_t>(h.done);
}

void RecordChange(Editor& ed, TextPos at, std::int32_t removed, std::span<const std::uint8_t> inserted) {
  UndoHistory& h = ed.history;
  if (h.applying || (removed <= 0 && inserted.empty())) return;
  if (h.depth == 0) {
    FlushStep(ed);
    OpenStep(ed);
  } else if (!h.open) {
    OpenStep(ed);
  }
  if (h.lost) return;
  const std::size_t removedBytes = 2 * static_cast<std::size_t>(removed > 0 ? removed : 0);
  const std::size_t bytes = removedBytes + inserted.size() + sizeof(CellChange);
  try {
    if (h.allow && !h.allow(bytes)) throw std::bad_alloc();
    const std::uint8_t* from = ed.text.bytes.get() + 2 * static_cast<std::size_t>(at);
    CellChange change;
    change.at = at;
    change.removed.assign(from, from + removedBytes);
    change.inserted.assign(inserted.begin(), inserted.end());
    h.current.changes.push_back(std::move(change));
    h.current.bytes += bytes;
  } catch (const std::bad_alloc&) {
    Lose(ed);
  }
}

void ClearHistory(Editor& ed) {
  UndoHistory& h = ed.history;
  Forget(h);
  h.lost = false;
  h.typing = false;
  h.savedAt = ed.state.documentSaved ? 0 : -1;
  // A command that clears it (New, open) goes on from what it leaves.
  if (h.open) h.current.before = EndsNow(ed);
}

void BeginStep(Editor& ed, bool typed) {
  UndoHistory& h = ed.history;
  if (h.depth++ > 0) return;
  FlushStep(ed);
  OpenStep(ed, typed);
}

void EndStep(Editor& ed) {
  UndoHistory& h = ed.history;
  if (h.depth == 0 || --h.depth > 0) return;
  if (h.open) CloseStep(ed);
}

void RebaseStep(Editor& ed) {
  UndoHistory& h = ed.history;
  if (h.open && h.current.changes.empty()) h.current.before = EndsNow(ed);
}

bool CanUndo(const Editor& ed) {
  const UndoHistory& h = ed.history;
  return h.done > 0 || (h.open && !h.lost && !h.current.changes.empty());
}

bool CanRedo(const Editor& ed) {
  const UndoHistory& h = ed.history;
  return h.done < h.steps.size() && !(h.open && !h.current.changes.empty());
}

StepBreak::StepBreak(Editor& ed) : ed_(ed), depth_(ed.history.depth) {
  UndoHistory& h = ed_.history;
  if (h.open) CloseStep(ed_);
  h.depth = 0;
}

StepBreak::~StepBreak() {
  UndoHistory& h = ed_.history;
  if (h.open) CloseStep(ed_);
  h.depth = depth_;
  if (depth_ > 0) {
    FlushStep(ed_);
    OpenStep(ed_);
  }
}

}  // namespace rxm
