#include "editor/Undo.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/MessageBox.h"
#include "editor/CaretMoves.h"
#include "editor/History.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {
namespace {

constexpr char kHistoryBrokenText[] =
    "文書が記録と合わないため、元に戻せませんでした。\r\r元に戻す（Ctrl+Z）ための記録を消しました。";

using Bytes = std::span<const std::uint8_t>;

// Whether the step's changes, taken back (undo) last first or made again in order, stay inside the text and
// the buffer, and the first finds its cells where it expects them: with the length, that keeps a text
// changed behind the history's back from being touched.
bool Fits(const Editor& ed, const HistoryStep& step, bool undo) {
  std::int64_t cells = static_cast<std::int64_t>(ed.state.lastPos) + 1;
  const std::size_t n = step.changes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const CellChange& c = step.changes[undo ? n - 1 - i : i];
    const Bytes was = undo ? Bytes(c.inserted) : Bytes(c.removed);
    const Bytes now = undo ? Bytes(c.removed) : Bytes(c.inserted);
    const std::int64_t end = 2 * static_cast<std::int64_t>(c.at) + static_cast<std::int64_t>(was.size());
    if (c.at < 0 || end > 2 * cells) return false;
    if (i == 0 && !was.empty() &&
        std::memcmp(ed.text.bytes.get() + 2 * static_cast<std::size_t>(c.at), was.data(), was.size()) != 0)
      return false;
    cells += (static_cast<std::int64_t>(now.size()) - static_cast<std::int64_t>(was.size())) / 2;
    if (2 * cells > ed.text.capacity) return false;
  }
  return true;
}

// The cells of was at at become now; the text around them moves.
void Replace(Editor& ed, TextPos at, Bytes was, Bytes now) {
  ed.text.Splice(2 * static_cast<std::size_t>(ed.state.lastPos + 1), 2 * static_cast<std::size_t>(at), was.size(),
                 now.data(), now.size());
  ed.state.lastPos +=
      static_cast<TextPos>((static_cast<std::int64_t>(now.size()) - static_cast<std::int64_t>(was.size())) / 2);
}

// The caret back on its page as ShowPageOf shows a position; a page start the walk does not find again (the
// recorded starts run behind the text) is taken as it was.
void PutCaret(Editor& ed, const CaretPlace& c) {
  PageMap& page = ed.page;
  if (ed.state.lastPos < 0) {
    page.currentPage = 1;
    if (!page.pageStarts.empty()) page.pageStarts[0] = 0;
    page.pageStart = 0;
    page.pageEnd = 0;
    ed.state.caretLine = c.line;
    ed.state.caretCell = c.cell;
    return;
  }
  MeasurePage(ed);  // the current page's end as the text now lies
  ShowPageOf(ed, c.pageStart, c.line, c.cell);
  if (page.pageStart != c.pageStart && c.page >= 1) {
    page.currentPage = c.page;
    const auto index = static_cast<std::size_t>(c.page - 1);
    if (page.pageStarts.size() <= index) page.pageStarts.resize(index + 1);
    page.pageStarts[index] = c.pageStart;
    page.pageStart = c.pageStart;
  }
}

// The text is the one last saved when no step between here and the save changed cells.
bool TextAsSaved(const UndoHistory& h) {
  if (h.savedAt < 0) return false;
  const auto saved = static_cast<std::size_t>(h.savedAt);
  for (std::size_t i = std::min(saved, h.done); i < std::max(saved, h.done); ++i) {
    if (!h.steps[i].changes.empty()) return false;
  }
  return true;
}

void Restore(Editor& ed, const StepEnds& ends) {
  ed.state.marks = ends.marks;
  ed.bookmarks = ends.bookmarks;
  PutCaret(ed, ends.caret);
  UndoHistory& h = ed.history;
  ed.state.documentSaved = TextAsSaved(h);
  ed.desktop().UpdateCellsInUse(ed.state.lastPos + 1);
  RepaintPage(ed, true);
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
  ed.view().PlaceImeWindow();
}

void Refuse(Editor& ed) {
  ClearHistory(ed);
  AppMessageBox(ed, BoxOwner::MainWindow, kHistoryBrokenText, BoxStyle::Warning);
}

}  // namespace

void Undo(Editor& ed) {
  UndoHistory& h = ed.history;
  if (h.applying) return;
  FlushStep(ed);
  h.typing = false;  // what is typed next starts a step of its own
  if (h.done == 0) return;
  const HistoryStep& step = h.steps[h.done - 1];
  if (ed.state.lastPos != step.after.lastPos || !Fits(ed, step, true)) {
    Refuse(ed);
    return;
  }
  h.applying = true;
  for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) Replace(ed, it->at, it->inserted, it->removed);
  --h.done;
  Restore(ed, step.before);
  h.applying = false;
  RebaseStep(ed);
}

void Redo(Editor& ed) {
  UndoHistory& h = ed.history;
  if (h.applying) return;
  FlushStep(ed);
  h.typing = false;
  if (h.done >= h.steps.size()) return;
  const HistoryStep& step = h.steps[h.done];
  if (ed.state.lastPos != step.before.lastPos || !Fits(ed, step, false)) {
    Refuse(ed);
    return;
  }
  h.applying = true;
  for (const CellChange& c : step.changes) Replace(ed, c.at, c.removed, c.inserted);
  ++h.done;
  Restore(ed, step.after);
  h.applying = false;
  RebaseStep(ed);
}

}  // namespace rxm
