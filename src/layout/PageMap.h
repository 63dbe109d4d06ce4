// The current page of the text: where it starts and ends, how its lines are filled, and the walk that lays it out.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Editor.h"

namespace rxm {

struct Editor;

// One text cell as the layout walk places it.
struct LaidCell {
  std::int16_t line;  // line of the page, 0 = rightmost
  std::int16_t cell;  // position in the line; KetaSuu for a newline pulled up below a full line
  TextPos pos;        // the cell's TextPos
};

// Called for every cell the walk places, in text order.
using CellVisitor = std::function<void(const LaidCell&)>;

// Lays out the current page from PageStart and sets PageEnd and PageFull; visit (if any) sees each cell.
// LineCells and FirstEmptyLine are left alone.
void MeasurePage(Editor& ed, const CellVisitor& visit = {});

// The full painters' layout: MeasurePage, and LineCells (GyouSuu + 1 entries) and FirstEmptyLine set afresh.
void LayoutPage(Editor& ed, const CellVisitor& visit = {});

// True when a forward walk may enter the page after the current one: the current page is full and holds
// a cell (a full page that holds none, KetaSuu or GyouSuu 0, would let a forward walk run for ever).
bool CanWalkOn(const PageMap& page);

// Enters the page after the current one and records its start, growing PageStarts when needed.
void NextPage(Editor& ed);

// Goes back to the recorded start of the page before the current one; nothing on page 1.
void PreviousPage(Editor& ed);

// Makes the page that holds target current, walking forward or back one page at a time; stops on the
// last page when target lies beyond it and on page 1 when it lies before the text.
void SeekPage(Editor& ed, TextPos target);

// TextPos of (line, cell) of the current page as last laid out by LayoutPage; text when cell < LineCells[line].
TextPos CellTextPos(const Editor& ed, int line, int cell);

// The number of the page holding the last cell (0 for an empty text). Puts back the displayed page's number
// and start; PageEnd, PageFull and LineCells are left as the last page measured, so the caller repaints.
std::int32_t CountPages(Editor& ed);

// The scroll-bar position of the current page (1 at the text's end .. 101 on page 1).
std::int32_t ScrollPosOfPage(const Editor& ed);

// The first form of ScrollPosOfPage, whatever PageFull says; what the fast painter shows.
std::int32_t ScrollPosOfPageStart(const Editor& ed);

// The TextPos a scroll-bar position stands for; positions outside 1 .. 101 are taken as the nearest end.
TextPos TextPosOfScroll(const Editor& ed, std::int32_t pos);

}  // namespace rxm
