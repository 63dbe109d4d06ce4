// A Qt face's glyphs cut out for embedding in a PDF, keeping their ids.
#pragma once

#include <QRawFont>

#include <cstdint>
#include <optional>
#include <set>

#include "print/PdfFile.h"

namespace rxm {

// Whether face has TrueType outlines, which a PDF embeds as a CID font addressed by glyph id.
bool HasTrueTypeOutlines(const QRawFont& face);

// face's program with only glyphs (and glyph 0) kept, each at its own id; nothing when it cannot be cut.
std::optional<PdfFontProgram> SubsetFont(const QRawFont& face, const std::set<std::uint16_t>& glyphs);

}  // namespace rxm
