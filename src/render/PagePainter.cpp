#include "render/PagePainter.h"

#include "layout/PageMap.h"

namespace rxm {

void RepaintPage(Editor& ed, bool erase) {
  if (ed.app.paintSuppressed) return;
  // Commands read LineCells, PageEnd and PageFull right after a repaint, before any paint event.
  LayoutPage(ed);
  ed.shell.InvalidateWholePage(erase);
}

}  // namespace rxm
