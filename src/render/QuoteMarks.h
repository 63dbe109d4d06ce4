// Where a corrected quotation mark goes in its cell: the one rule the screen and the paper both draw from.
#pragma once

#include <cstdint>

namespace rxm {

// A special character as a painter draws it: the glyph and how far its character box moves from the cell's.
struct QuotePlace {
  std::uint16_t glyph;  // what is drawn, first byte high
  int along;            // down the line
  int across;           // toward the line before (right on the page, as lines run right to left)
};

// The place of code under QuotationType type, for a character box boxAcross wide and boxAlong high. Only
// ‘ ’ “ ” under types 1 and 2 move (each is drawn as its partner); every other code stays as it is.
QuotePlace PlaceQuote(std::uint8_t type, std::uint16_t code, int boxAcross, int boxAlong);

}  // namespace rxm
