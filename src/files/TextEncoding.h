// The encodings of text files: told apart by their bytes, decoded into code page 932, and UTF-8 for saving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Cp932Variants.h"
#include "files/Cp932Builder.h"

namespace rxm {

enum class FileEncoding {
  ShiftJis,   // code page 932, taken byte for byte
  Utf8,       // UTF-8, with or without a byte-order mark
  Utf16LE,    // UTF-16 behind the mark FF FE
  Utf16BE,    // UTF-16 behind the mark FE FF
  EucJp,      // EUC-JP
  Iso2022Jp,  // ISO-2022-JP
};

struct DetectedEncoding {
  FileEncoding encoding;  // how the bytes are to be read
  std::size_t markSize;   // the byte-order mark in front of the text, 0 for none
  bool fitsNone = false;  // no encoding reads every byte: read as Shift-JIS, and the writer is told
};

// A byte-order mark decides; otherwise the strict readings: UTF-8 holding at least one multi-byte
// sequence, 7-bit ISO-2022-JP with its escapes, then Shift-JIS (code page 932) or EUC-JP, whichever reads
// every character as a defined one. Where both do, EUC-JP wins when a quarter of its two-byte characters
// lie in the kana and punctuation rows (prose; Shift-JIS read so would be all half-width katakana).
// When bytes are only the head of the file (whole false), a sequence cut at their end still counts as valid.
DetectedEncoding DetectEncoding(std::span<const std::uint8_t> bytes, bool whole);

// The text behind the mark in code page 932, after the look-alike folds; Shift-JIS is copied as it is.
DecodedText DecodeText(std::span<const std::uint8_t> bytes, DetectedEncoding detected);

struct Utf8Text {
  std::string bytes;       // the text in UTF-8, every newline cell as LF, no fill bytes
  std::size_t unreadable;  // codes without a Unicode form, each written as U+FFFD
};

// The cells of a text (an even number of bytes) as UTF-8, each shared code as the character held; with
// crLf each newline cell as CR LF.
Utf8Text CellsToUtf8(std::span<const std::uint8_t> cells, const CharVariants& held = {}, bool crLf = false);

}  // namespace rxm
