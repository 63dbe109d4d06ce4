// The CIDs by which a PDF reader finds the glyphs of a CFF font program (ISO 32000-1, 9.7.4.2): a CID-keyed
// program's charset maps each CID to its glyph, a name-keyed one is addressed by glyph id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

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

}  // namespace rxm
