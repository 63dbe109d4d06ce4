// The one text change a replacement makes, kept in one place.
#pragma once

#include <cstdint>
#include <span>

#include "core/Editor.h"

namespace rxm {

// The cells p .. p + oldCells - 1 (within the text) become cells (even length, may be empty): the text
// behind moves, LastPos, the block marks and bookmarks follow, the cells-in-use label and DocumentSaved
// note the change. False, with "テキストバッファに、置き換えるスペースがありませんでした。" as a warning, when
// the text would no longer fit the buffer; then nothing changes.
bool ReplaceCells(Editor& ed, TextPos p, std::int32_t oldCells, std::span<const std::uint8_t> cells);

}  // namespace rxm
