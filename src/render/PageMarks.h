// Everything on the page that is not a character: the ruled grid, the block and bookmark marks, the inversions.
#pragma once

#include "core/Editor.h"
#include "core/Surface.h"
#include "render/PageFrame.h"

namespace rxm {

// The colour value of palette entry index (0..19).
constexpr ColorValue PaletteColor(std::int16_t index) { return kPaletteRelative + static_cast<std::uint16_t>(index); }

// The ruled box of line j (0 = rightmost), cell k (KetaSuu: the position below the last cell) on the screen;
// right and bottom are the ruled lines. Empty when (j, k) lies outside the page.
PixelRect RuledBox(const Editor& ed, int j, int k);

// The grid of frame is GyouSuu + 1 vertical and KetaSuu + 1 horizontal lines in color, one pixel wide
// without their end points. FillRuledArea fills area with background and draws over it the vertical lines
// that cross it, the pixels of a fill and those lines; DrawRuledRows adds the horizontal lines.
void FillRuledArea(const PageFrame& frame, Surface& s, ColorValue background, ColorValue color, const PixelRect& area);
// Of the grid, the horizontal lines that cross area.
void DrawRuledRows(const PageFrame& frame, Surface& s, ColorValue color, const PixelRect& area);

// Text cell i laid out at cell k of a line of frame is hung below the line (only the hanging rule lays a
// cell that is not a newline from KetaSuu on).
bool IsHungCell(const Editor& ed, const PageFrame& frame, TextPos i, int k);

// The block begin (┓), block end (┗) and bookmark (━) marks of text cell i laid out at (j, k), in that order.
void DrawCellMarks(const Editor& ed, const PageFrame& frame, Surface& s, TextPos i, int j, int k);
void DrawCellMarks(const Editor& ed, Surface& s, TextPos i, int j, int k);

// Inverts the box of (j, k) when text cell i belongs to the search match being shown.
void InvertSearchCell(const Editor& ed, const PageFrame& frame, Surface& s, TextPos i, int j, int k);
void InvertSearchCell(const Editor& ed, Surface& s, TextPos i, int j, int k);

// The short lines telling that a block mark lies before start or at or after end (the page's bounds).
void DrawOffPageBlockMarks(const Editor& ed, const PageFrame& frame, Surface& s, TextPos start, TextPos end);
void DrawOffPageBlockMarks(const Editor& ed, Surface& s, TextPos start, TextPos end);

// Inverts the box of the caret's cell.
void InvertCaretBox(const Editor& ed, Surface& s);

// The ruled box of the caret's cell on frame: HungBox on a hung cell.
PixelRect CaretRuledBox(const Editor& ed, const PageFrame& frame);

}  // namespace rxm
