// The cell rule of text files: code page 932 bytes packed into two-byte cells, and the cells' bytes again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace rxm {

struct PackedText {
  std::size_t cellBytes;  // bytes of cells written
  std::size_t consumed;   // bytes of the text those cells hold
  bool cut;               // the text needed more room than there was
};

// Packs text into out by the import rule: a lead byte takes the next byte; any other byte takes a next
// byte that is no lead byte and no CR, else a zero; so CR LF becomes the newline cell. With lfLineEnds
// every LF is a newline cell of its own instead. Stops when out is full.
PackedText TextToCells(std::span<const std::uint8_t> text, bool lfLineEnds, std::span<std::uint8_t> out);

// True when text has a LF and no CR: its line ends are LF.
bool HasLfLineEnds(std::span<const std::uint8_t> text);

}  // namespace rxm
