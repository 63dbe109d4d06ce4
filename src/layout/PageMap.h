// The current page of the text: where it starts and ends, how its lines are filled, and the walks between pages.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Editor.h"
#include "layout/PageLayout.h"

namespace rxm {

struct Editor;

// The editor's text and grid as the page layout reads them.
TextView TextOf(const Editor& ed);
PageGrid GridOf(const Editor& ed);

// The current page's bounds as PageStart, PageEnd and PageFull last recorded them.
PageBounds BoundsOf(const PageMap& page);

// Lays out the current page from PageStart and sets PageEnd and PageFull; visit (if any) sees each cell.
// LineCells and FirstEmptyLine are left alone.
void MeasurePage(Editor& ed, CellVisitorRef visit = {});

// The repaint's layout: MeasurePage, and LineCells (GyouSuu + 1 entries) and FirstEmptyLine set afresh.
void LayoutPage(Editor& ed, CellVisitorRef visit = {});

// True when a forward walk may enter the page after the current one: CanWalkOn of its recorded bounds.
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

// The number of the page holding the last cell (0 for an empty text), counted from the displayed page:
// forward with the page layout, or back through the recorded starts when the text now ends before it.
// The displayed page (its number, start, end, fullness, LineCells, FirstEmptyLine) is not touched; the
// starts of the pages walked past are recorded in PageStarts, as entering them would.
std::int32_t CountPages(Editor& ed);

// The scroll-bar position of the current page (1 at the text's end .. 101 on page 1).
std::int32_t ScrollPosOfPage(const Editor& ed);

// The first form of ScrollPosOfPage, whatever PageFull says; what the fast painter shows.
std::int32_t ScrollPosOfPageStart(const Editor& ed);

// The TextPos a scroll-bar position stands for; positions outside 1 .. 101 are taken as the nearest end.
TextPos TextPosOfScroll(const Editor& ed, std::int32_t pos);

}  // namespace rxm
