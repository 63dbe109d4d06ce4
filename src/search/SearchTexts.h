// The search dialog's OK handler: the boxes' texts checked, converted to code page 932 and packed into cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Editor.h"

namespace rxm {

inline constexpr std::size_t kSearchTextLimit = 255;  // bytes a search or replacement string may hold

// Code page 932 text packed into cells (PackCells), up to its first NUL byte.
std::vector<std::uint8_t> PackString(std::string_view cp932);

// OKBtnClick: the pattern must convert without 〓 and hold 2 to kSearchTextLimit bytes; in replace mode the
// replacement at most kSearchTextLimit bytes (characters without a form become 〓, and the writer is told).
// A refusal tells why and changes nothing; an accepted pair replaces the strings and direction in ed.search.
SearchVerdict AcceptSearchTexts(Editor& ed, const SearchTexts& texts, bool replace);

}  // namespace rxm
