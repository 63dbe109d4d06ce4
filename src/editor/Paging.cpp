#include "editor/Paging.h"

#include "editor/PageCells.h"
#include "layout/PageMap.h"
#include "render/PagePainter.h"

namespace rxm {

void PageForward(Editor& ed, bool continuous) {
  PageMap& page = ed.page;
  const TextPos last = ed.state.lastPos;
  if (page.pageEnd >= last) {
    if (!page.pageFull) return;  // the last page
  } else if (continuous) {
    // Pages follow one another, drawn fast, while the key stays down; the caret keeps its place.
    for (;;) {
      if (page.pageEnd > last) {
        if (page.pageFull) break;  // the empty page after an exactly full one opens as a single step
        RepaintPage(ed, true);
        return;
      }
      NextPage(ed);
      FastDrawPage(ed);
      if (ed.system().PumpEvents(PumpPolicy::PagingKey).keyReleased) {
        RepaintPage(ed, true);
        return;
      }
    }
  }
  NextPage(ed);
  SetCaret(ed, 0, 0);
  ed.view().MoveEditCaret();
  RepaintPage(ed, true);
}

void PageBack(Editor& ed, bool continuous) {
  PageMap& page = ed.page;
  if (page.currentPage <= 1) return;
  if (continuous) {
    do {
      PreviousPage(ed);
      FastDrawPage(ed);
    } while (page.currentPage > 1 && !ed.system().PumpEvents(PumpPolicy::PagingKey).keyReleased);
  } else {
    PreviousPage(ed);
    SetCaret(ed, 0, 0);
    ed.view().MoveEditCaret();
  }
  RepaintPage(ed, true);
}

void RetakePageStart(Editor& ed) {
  PageBack(ed, false);
  PageForward(ed, false);
}

}  // namespace rxm
