// Finding a packed pattern in the cells of a text: a match starts on a cell boundary and is exact on bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/TextBuffer.h"

namespace rxm {

struct CellPattern {
  const std::uint8_t* bytes;  // packed cells; the first cell is compared whole
  std::size_t compareBytes;   // bytes compared from the first, at least 2
  std::int32_t cells;         // cells a match covers
};

// True when the cell at p begins a match: its word equals the pattern's first cell and the bytes behind
// it equal the pattern's bytes 2 .. compareBytes - 1. The text must hold p + cells cells.
bool MatchesAt(const std::uint8_t* text, TextPos p, const CellPattern& pattern);

// The first match in first .. last (every start in it followed by the pattern's cells), or -1.
TextPos FindForward(const std::uint8_t* text, const CellPattern& pattern, TextPos first, TextPos last);

// The last match in 0 .. from (from + cells cells held by the text), or -1.
TextPos FindBackward(const std::uint8_t* text, const CellPattern& pattern, TextPos from);

}  // namespace rxm
