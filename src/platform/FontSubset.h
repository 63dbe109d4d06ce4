// A Qt face's glyphs cut out for embedding in a PDF, and the codes the PDF shows them by.
#pragma once

#include <QRawFont>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "print/PdfFile.h"

namespace rxm {

// The codes by which a PDF shows a face's glyphs: a TrueType face's glyph ids, a CFF face's CIDs.
struct PdfGlyphCodes {
  bool cff = false;
  bool cidKeyed = false;            // a CFF face's program finds its glyphs by CID, through its charset
  std::vector<std::uint16_t> cids;  // a CFF face's, by glyph id
  std::uint16_t Of(std::uint16_t glyph) const { return cff && glyph < cids.size() ? cids[glyph] : glyph; }
};

// How face's glyphs are shown; nothing when its outlines are neither TrueType nor CFF, or its CFF program is
// damaged.
std::optional<PdfGlyphCodes> PdfCodesOf(const QRawFont& face);

// Whether a PDF can embed face: its codes can be read and it can be cut.
bool PdfEmbeds(const QRawFont& face);

// face's program with only the glyphs drawn (code to glyph id) and glyph 0 kept, where their codes find them;
// nothing when it cannot be cut, or when the cut CFF program would not show each glyph by its code.
std::optional<PdfFontProgram> SubsetFont(const QRawFont& face, const std::map<std::uint16_t, std::uint16_t>& drawn);

}  // namespace rxm
