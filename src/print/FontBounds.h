// The bounding box a font program's 'head' table gives, set to that of the glyphs a subset keeps: readers size
// their glyph caches by it, and a whole CJK face's box (a few very wide glyphs) makes them give up placing
// glyphs at fractions of a pixel.
#pragma once

#include <cstdint>
#include <string>

namespace rxm {

struct FontBox {
  std::int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // font units
};

// Writes box into sfnt's 'head' table and mends the table's checksum and the font's checksum adjustment;
// false, with sfnt unchanged, when it has no whole 'head' table.
bool SetHeadBounds(std::string& sfnt, const FontBox& box);

}  // namespace rxm
