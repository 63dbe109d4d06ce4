// Text for XML documents (the EPUB's pages, a PDF's metadata).
#pragma once

#include <string>
#include <string_view>

namespace rxm {

// Appends UTF-8 text escaped for XML; a character XML cannot hold becomes U+FFFD.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace rxm
