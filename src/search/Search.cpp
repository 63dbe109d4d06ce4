#include "search/Search.h"

#include <span>

#include "core/MessageBox.h"
#include "editor/CaretMoves.h"
#include "editor/History.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"
#include "search/CellMatch.h"
#include "search/ReplaceCells.h"
#include "search/SearchTexts.h"

namespace rxm {
namespace {

constexpr char kSearchNotFound[] = "検索文字列は、見つかりませんでした。";
constexpr char kReplaceNotFound[] = "置き換え前の文字列が、見つかりませんでした。";
constexpr char kNoFurtherMatch[] = "次の置き換え前の文字列は、見つかりませんでした。";

void Tell(Editor& ed, const char* text) { AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Information); }

// The cell a search step starts from, by where the caret stands on its line.
TextPos StartCell(const Editor& ed, bool forward) {
  const EditorState& st = ed.state;
  const std::vector<std::int16_t>& counts = ed.page.lineCells;
  const auto line = static_cast<std::size_t>(st.caretLine);
  const int cells = line < counts.size() ? counts[line] : 0;
  if (cells == 0) return st.lastPos + 1;
  const TextPos lineStart = CellTextPos(ed, st.caretLine, 0);
  if (st.caretCell <= cells - 1) return lineStart + st.caretCell;
  return forward ? lineStart + cells - 1 : lineStart + cells;
}

// Mode set, no match yet, and the dialog run; true when it was accepted.
bool RunDialog(Editor& ed, SearchMode mode) {
  ed.searchMatch = {mode, kNoPos, 0};
  ed.search.resumeAt = kNoPos;
  const bool replace = mode == SearchMode::Replace;
  return ed.dialogs().RunSearchDialog(
      replace, [&ed, replace](const SearchTexts& t) { return AcceptSearchTexts(ed, t, replace); });
}

// Every way out: no match shown, the page repainted without its inversion, the keys back to the page.
void EndSearch(Editor& ed) {
  ed.searchMatch.mode = SearchMode::None;
  RepaintPage(ed, true);
  ed.desktop().FocusMainWindow();
}

// The last find met nothing: the inversion goes before the message shows.
void NoMatch(Editor& ed, const char* text) {
  ed.searchMatch.mode = SearchMode::None;
  RepaintPage(ed, true);
  Tell(ed, text);
}

}  // namespace

TextPos FindNext(Editor& ed) {
  SearchStrings& s = ed.search;
  const TextPos last = ed.state.lastPos;
  const TextPos resumeAt = s.resumeAt;
  s.resumeAt = kNoPos;
  if (s.pattern.size() < 2 || last < 0) return kNoPos;
  const CellPattern pattern{s.pattern.data(), s.compareBytes, s.PatternCells()};
  const TextPos start = StartCell(ed, s.forward);
  TextPos p = kNoPos;
  if (s.forward) {
    // The cell at the caret is where the last search stopped, except after a match was replaced by
    // nothing: then it is the cell that followed the match, not yet looked at.
    const TextPos first = start == resumeAt ? start : start + 1;
    p = FindForward(ed.text.bytes.get(), pattern, first, last - pattern.cells + 1);
  } else {
    TextPos from = start - 1;
    if (from >= 0 && last - from + 1 < pattern.cells) from = last - pattern.cells + 1;
    if (from >= 0) p = FindBackward(ed.text.bytes.get(), pattern, from);
  }
  if (p < 0) return kNoPos;

  ed.searchMatch.start = p;
  ed.searchMatch.length = static_cast<std::int16_t>(pattern.cells);
  ShowPageOf(ed, p, 0, 0);
  RepaintPage(ed, true);
  if (p > ed.page.pageStart) WalkCaret(ed, p - ed.page.pageStart);
  ed.view().MoveEditCaret();
  ShowCaretPosition(ed);
  return p;
}

bool ReplaceMatch(Editor& ed) {
  SearchStrings& s = ed.search;
  const TextPos p = ed.searchMatch.start;
  // One confirmed replacement is one step, which redo leaves where this one leaves the caret.
  const StepScope step(ed);
  if (!ReplaceCells(ed, p, s.PatternCells(), std::span<const std::uint8_t>(s.replacement))) return false;
  if (s.replacement.empty()) s.resumeAt = p;
  // The next step reads the page's lines and walks on from its end: both as the text now stands.
  LayoutPage(ed);
  return true;
}

void StartSearch(Editor& ed) {
  if (ed.state.lastPos < 0) return;
  if (RunDialog(ed, SearchMode::Search)) {
    for (;;) {
      if (FindNext(ed) < 0) {
        NoMatch(ed, kSearchNotFound);
        break;
      }
      if (!ed.dialogs().AskSearchContinue()) break;
    }
  }
  EndSearch(ed);
}

void StartReplace(Editor& ed) {
  if (ed.state.lastPos < 0) return;
  if (RunDialog(ed, SearchMode::Replace)) {
    bool firstFind = true;
    for (;;) {
      if (FindNext(ed) < 0) {
        NoMatch(ed, firstFind ? kReplaceNotFound : kNoFurtherMatch);
        break;
      }
      firstFind = false;
      const ReplaceAnswer answer = ed.dialogs().AskReplace();
      if (answer == ReplaceAnswer::Exit) break;
      if (answer == ReplaceAnswer::Yes && !ReplaceMatch(ed)) break;
    }
  }
  EndSearch(ed);
}

}  // namespace rxm
