// EUC-JP and ISO-2022-JP text files: strict checks of their bytes, and their decoding into code page 932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "files/Cp932Builder.h"

namespace rxm {

// What a strict reading of bytes as EUC-JP found.
struct EucShape {
  bool valid = false;        // every byte is ASCII or part of a defined two- or three-byte character
  std::size_t doubled = 0;   // two-byte characters
  std::size_t kanaRows = 0;  // of those, in the rows of kana and punctuation that Japanese prose is full of
};

// Reads bytes as EUC-JP (JIS X 0208 with the NEC and IBM rows code page 932 has, half-width katakana,
// JIS X 0212). When bytes are only the head of the file (whole false), a character cut at their end counts
// as valid.
EucShape CheckEucJp(std::span<const std::uint8_t> bytes, bool whole);

// True for 7-bit bytes with at least one escape, every escape one that ISO-2022-JP (with JIS X 0212 and
// half-width katakana) knows, and every two-byte character defined.
bool IsIso2022Jp(std::span<const std::uint8_t> bytes, bool whole);

// The text in code page 932; an undefined or broken character becomes 〓, named as U+FFFD.
DecodedText DecodeEucJp(std::span<const std::uint8_t> bytes);
DecodedText DecodeIso2022Jp(std::span<const std::uint8_t> bytes);

}  // namespace rxm
