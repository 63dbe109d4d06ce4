#include "render/PagePainter.h"

#include "layout/PageMap.h"

namespace rxm {

void RepaintPage(Editor& ed, bool erase) {
  if (ed.app.paintSuppressed) return;
  // Commands read LineCells, PageEnd and PageFull right after a repaint, before any paint event.
  LayoutPage(ed);
  ed.shell.InvalidateWholePage(erase);
}

void RepaintPageRect(Editor& ed, const PixelRect& rect) {
  if (ed.app.paintSuppressed) return;
  LayoutPage(ed);
  ed.shell.InvalidatePage(rect, true);
}

void FastDrawPage(Editor& ed) {
  MeasurePage(ed);
  ed.shell.InvalidateWholePage(true);
}

void ShowCaretPosition(Editor& ed) {
  const PageGeometry& g = ed.geometry;
  ed.shell.InvalidatePage({g.positionX, g.statusY, g.positionX + 4 * g.cellWidth, g.statusY + g.cellHeight}, false);
}

}  // namespace rxm
