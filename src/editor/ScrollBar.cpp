#include "editor/ScrollBar.h"

#include "editor/CaretMoves.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {

void ScrollPagesForward(Editor& ed) {
  PageMap& page = ed.page;
  EditorState& st = ed.state;
  if (page.pageEnd <= st.lastPos) {
    st.caretLine = 0;
    st.caretCell = 0;
    ed.view().MoveEditCaret();
    // The fast painter measures each page it draws, so PageEnd and PageFull follow the walk.
    while (page.pageEnd <= st.lastPos) {
      NextPage(ed);
      FastDrawPage(ed);
      if (!ed.system().PumpEvents(PumpPolicy::ScrollBarButton).leftButtonHeld) {
        RepaintPage(ed, true);
        return;
      }
    }
    if (!page.pageFull) {
      RepaintPage(ed, true);
      return;
    }
  }
  // The last page: an exactly full one has the empty page after it, where typing goes on.
  if (page.pageFull) {
    NextPage(ed);
    st.caretLine = 0;
    st.caretCell = 0;
    ed.view().MoveEditCaret();
    RepaintPage(ed, true);
  }
}

void ScrollPagesBack(Editor& ed) {
  PageMap& page = ed.page;
  if (page.currentPage == 1) return;
  ed.state.caretLine = 0;
  ed.state.caretCell = 0;
  ed.view().MoveEditCaret();
  while (page.currentPage > 1) {
    PreviousPage(ed);
    FastDrawPage(ed);
    if (!ed.system().PumpEvents(PumpPolicy::ScrollBarButton).leftButtonHeld) break;
  }
  RepaintPage(ed, true);
}

void ScrollToThumb(Editor& ed, std::int32_t pos) {
  if (ed.state.lastPos < 0) return;
  if (pos == 1) {
    GoToTextEnd(ed);
    return;
  }
  if (pos == 100) {
    GoToTextStart(ed);
    return;
  }
  const TextPos target = TextPosOfScroll(ed, pos);
  if (target >= ed.page.pageStart && target < ed.page.pageEnd) return;
  SeekPage(ed, target);
  ed.state.caretLine = 0;
  ed.state.caretCell = 0;
  RepaintPage(ed, true);
}

}  // namespace rxm
