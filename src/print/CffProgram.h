// A CFF font program as a PDF embeds it. The CIDs by which a reader finds its glyphs (ISO 32000-1, 9.7.4.2):
// a CID-keyed program's charset maps each CID to its glyph, a name-keyed one is addressed by glyph id. And
// its FontBBox, which readers size their glyph caches by, set to a subset's.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/FontBounds.h"

namespace rxm {

struct CffCharset {
  bool cidKeyed = false;            // the Top DICT has ROS
  std::vector<std::uint16_t> cids;  // by glyph id, one for every glyph; a name-keyed program's are the ids
};

// The charset of a 'CFF ' table (version 1); nothing when the table is damaged, cut short, or a CID-keyed
// program leans on a predefined charset, which has no CIDs.
std::optional<CffCharset> ReadCffCharset(std::string_view table);

// Whether charset leads a reader from each code of drawn to its glyph (code to glyph id): the glyph is in
// the program, has that CID, and no other glyph has it.
bool SelectsGlyphs(const CffCharset& charset, const std::map<std::uint16_t, std::uint16_t>& drawn);

// Writes box as the FontBBox of table's Top DICT in the bytes the old one took, so that no offset moves;
// false, with table unchanged, when the DICT has no FontBBox or box does not fit in them.
bool SetCffFontBBox(std::string& table, const FontBox& box);

}  // namespace rxm
