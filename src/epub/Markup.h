// A block's text and spans as well-formed XHTML: ruby, emphasis, sidelines and upright pairs as elements.
#pragma once

#include <string>
#include <string_view>

#include "epub/Notation.h"

namespace rxm {

// Appends the block's text with its spans as elements. Spans that cross are split where they cross (a
// ruby never is: what crosses it is split at its ends), so the elements always nest.
void AppendInline(std::string& out, const Block& block);

}  // namespace rxm
