// One page laid out from a start cell: a pure function of the text, the grid and the start.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/TextBuffer.h"
#include "layout/Hanging.h"

namespace rxm {

// The text as the layout reads it; never written through.
struct TextView {
  const std::uint8_t* bytes = nullptr;  // cells at 2p and 2p+1
  TextPos lastPos = kNoPos;             // the last cell, kNoPos for an empty text

  bool IsNewline(TextPos p) const {
    const std::size_t b = 2 * static_cast<std::size_t>(p);
    return bytes[b] == (kNewlineWord & 0xFF) && bytes[b + 1] == (kNewlineWord >> 8);
  }
  bool Hangs(TextPos p) const {
    const std::size_t b = 2 * static_cast<std::size_t>(p);
    return IsHangingCell(bytes[b], bytes[b + 1]);
  }
};

// The grid a page is laid out on.
struct PageGrid {
  int cells = 0;      // KetaSuu: cells per line
  int lines = 0;      // GyouSuu: lines per page
  bool hang = false;  // HangingPunctuation: closing punctuation hangs below a full line
};

// One text cell as the layout walk places it.
struct LaidCell {
  std::int16_t line;  // line of the page, 0 = rightmost
  std::int16_t cell;  // position in the line; from KetaSuu on, the cells hung below a full line, then its newline
  TextPos pos;        // the cell's TextPos
};

// Where a page lies in the text.
struct PageBounds {
  TextPos start = 0;  // the first cell of the page
  TextPos end = 0;    // the first cell after the page
  bool full = false;  // every line used, or the text ends just below the last cell of the last line
};

// A laid-out page: its bounds and how its lines are filled.
struct PageLayout {
  PageBounds bounds;                    // start, end, full
  std::vector<std::int16_t> lineCells;  // cells per line, GyouSuu + 1 entries (the last always 0)
  std::int16_t firstEmptyLine = 0;      // the first line with no cell
};

// A borrowed callable seen once per placed cell; empty or bound to a callable that outlives the call.
class CellVisitorRef {
 public:
  CellVisitorRef() = default;
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, CellVisitorRef> && std::is_invocable_v<F&, const LaidCell&>)
      CellVisitorRef(F&& f)  // NOLINT(google-explicit-constructor): lambdas pass as they are
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, const LaidCell& c) { (*static_cast<std::remove_reference_t<F>*>(o))(c); }) {}

  explicit operator bool() const { return call_ != nullptr; }
  void operator()(const LaidCell& c) const { call_(object_, c); }

 private:
  void* object_ = nullptr;
  void (*call_)(void*, const LaidCell&) = nullptr;
};

// A visitor that looks at nothing.
struct IgnoreCells {
  void operator()(const LaidCell&) const {}
};

// The layout walk, the one place page breaks are decided: lays out the page from start, calling visit for
// each cell it places, in text order. A line with KetaSuu cells ends whatever follows, except that a newline
// right after a full line is pulled up into it at cell KetaSuu. With grid.hang, up to kMaxHungCells
// hanging cells (IsHangingCell) that would open the next line are laid out below the full line first, at
// KetaSuu and KetaSuu + 1 (drawn in the last cell), and a newline right after them is pulled up behind them.
template <class Visit>
PageBounds WalkPage(const TextView& text, PageGrid grid, TextPos start, Visit&& visit) {
  TextPos p = start;
  for (int j = 0; j < grid.lines; ++j) {
    const auto line = static_cast<std::int16_t>(j);
    int k = 0;
    for (; k < grid.cells; ++k) {
      if (p > text.lastPos) return {start, p, false};
      const bool newline = text.IsNewline(p);
      visit(LaidCell{line, static_cast<std::int16_t>(k), p});
      ++p;
      if (newline) break;
    }
    if (k < grid.cells) continue;  // closed by its newline
    if (grid.hang && grid.cells > 0) {
      for (int n = 0; n < kMaxHungCells && p <= text.lastPos && text.Hangs(p); ++n, ++k, ++p)
        visit(LaidCell{line, static_cast<std::int16_t>(k), p});
    }
    if (p > text.lastPos) return {start, p, j == grid.lines - 1};
    if (text.IsNewline(p)) {
      visit(LaidCell{line, static_cast<std::int16_t>(k), p});
      ++p;
    }
  }
  return {start, p, true};
}

// WalkPage for the bounds alone, the same rule taken a line at a time: the next newline is found by a byte
// search rather than by looking at every cell, which is what paging through a long text costs.
PageBounds WalkPage(const TextView& text, PageGrid grid, TextPos start);

// WalkPage with the line counts and the first empty line as well; visit (if any) sees each cell.
PageLayout LayOutPageAt(const TextView& text, PageGrid grid, TextPos start, CellVisitorRef visit = {});

// True when a forward walk may enter the page after this one: it is full and holds a cell (a full page
// that holds none, KetaSuu or GyouSuu 0, would let a forward walk run for ever).
constexpr bool CanWalkOn(const PageBounds& page) { return page.full && page.end > page.start; }

}  // namespace rxm
