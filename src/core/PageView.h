// The page view port: the page's pixels, its caret, its input method and its scroll bar, as the commands
// ask for them; implemented by the main window's page.
#pragma once

#include <cstdint>

#include "core/Pixels.h"

namespace rxm {

// Which painter a paint of the page runs.
enum class PaintKind {
  Full,      // the grid, the cells, the marks and the status row
  TextOnly,  // the text and the page number, for continuous paging
};

class PageView {
 public:
  virtual ~PageView() = default;

  // Schedules a repaint of a part of the page; erase clears it to the background first.
  virtual void InvalidatePage(const PixelRect& rect, bool erase) = 0;
  virtual void InvalidateWholePage(bool erase) = 0;
  // Moves the pixels already drawn in rect dx pixels to the right; what rect no longer has is repainted.
  virtual void MovePage(const PixelRect& rect, int dx) { InvalidatePage(rect, true); }
  // Paints the whole page before returning, with the painter kind names (continuous paging cannot wait).
  virtual void PaintPageNow(PaintKind kind) = 0;
  // Puts the page scroll bar's thumb at pos (1 at the text's end .. 101 at its start) and redraws it.
  virtual void SetPageScrollPos(std::int32_t pos) = 0;

  // The screen caret: re-created for the current font, and moved to the caret cell.
  virtual void RecreateCaret() = 0;
  virtual void MoveEditCaret() = 0;
  // Lets the input method's candidate window follow the caret.
  virtual void PlaceImeWindow() = 0;

  // Redraws the glyph caches from the current fonts.
  virtual void BuildGlyphCaches() = 0;
  // Rasterises every distinct character of a newly loaded text once.
  virtual void WarmFontCache() = 0;
};

}  // namespace rxm
