// Page repaints: the layout state is brought up to date at once, the pixels follow in the paint event.
#pragma once

#include <string>

#include "core/Editor.h"
#include "core/Surface.h"
#include "render/PageFrame.h"

namespace rxm {

// Lays the current page out (LineCells, PageEnd, PageFull, FirstEmptyLine), asks for the whole page to be
// painted and sets the scroll bar; nothing while PaintSuppressed is set.
void RepaintPage(Editor& ed, bool erase);

// The same layout, but only rect (client pixels) is painted again, erased first; the whole page while the
// spot input is open or a search match is shown, since both invert boxes anywhere on it.
void RepaintPageRect(Editor& ed, const PixelRect& rect);

// Draws the current page's text only, at once; the continuous paging loops call it page after page.
void FastDrawPage(Editor& ed);

// Redraws the line:cell display of the status row.
void ShowCaretPosition(Editor& ed);

// The paint event's work: erases area and draws the current page from PageStart into it with the painter
// kind names, laying it out afresh without writing the page map; nothing while PaintSuppressed. Only what
// can reach area is drawn, so its pixels are those of the whole page's paint.
void PaintPage(const Editor& ed, Surface& s, const PixelRect& area, PaintKind kind = PaintKind::Full);

// Draws text cell i laid out at line j, cell k of frame by its class: upright, from a glyph cache, or
// half-width on its side.
void DrawCell(const Editor& ed, const PageFrame& frame, Surface& s, TextPos i, int j, int k);

// Draws text cell i hung below line j in the lower half of the line's last cell, over that cell's character:
// the vertical form its class gives it, drawn as text.
void DrawHungCell(const Editor& ed, const PageFrame& frame, Surface& s, TextPos i, int j);

// The status row's texts: "%04d" of the page, and "%03d:%03d" of the caret's line and cell, both 1-based.
// Where text drawn at (x, y) of bytes characters can reach, with a cell to spare on every side.
PixelRect TextReach(const PageGeometry& g, int x, int y, std::size_t bytes);

std::string PageNumberText(std::int32_t page);
std::string CaretPositionText(int caretLine, int caretCell);

// Where the line:cell display stands.
PixelRect CaretPositionRect(const PageGeometry& g);

}  // namespace rxm
