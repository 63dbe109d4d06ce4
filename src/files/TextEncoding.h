// The encodings of text files: told apart by their bytes, decoded into code page 932, and UTF-8 for saving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rxm {

enum class FileEncoding {
  ShiftJis,  // code page 932, taken byte for byte
  Utf8,      // UTF-8, with or without a byte-order mark
  Utf16LE,   // UTF-16 behind the mark FF FE
  Utf16BE,   // UTF-16 behind the mark FE FF
};

struct DetectedEncoding {
  FileEncoding encoding;  // how the bytes are to be read
  std::size_t markSize;   // the byte-order mark in front of the text, 0 for none
};

// A byte-order mark decides; otherwise valid UTF-8 holding at least one multi-byte sequence is UTF-8, and
// everything else Shift-JIS. When bytes are only the head of the file (whole false), a sequence cut at
// their end still counts as valid.
DetectedEncoding DetectEncoding(std::span<const std::uint8_t> bytes, bool whole);

struct DecodedText {
  std::string cp932;                    // the text in code page 932
  std::vector<char32_t> replaced;       // characters that became 〓, each once, in order of first appearance;
                                        // U+FFFD stands for a broken sequence or a lone last byte
  std::vector<std::size_t> replacedAt;  // where in cp932 each of them first became 〓
};

// The text behind the mark in code page 932, after the look-alike folds; Shift-JIS is copied as it is.
DecodedText DecodeText(std::span<const std::uint8_t> bytes, DetectedEncoding detected);

struct Utf8Text {
  std::string bytes;       // the text in UTF-8, every newline cell as LF, no fill bytes
  std::size_t unreadable;  // codes without a Unicode form, each written as U+FFFD
};

// The cells of a text (an even number of bytes) as UTF-8.
Utf8Text CellsToUtf8(std::span<const std::uint8_t> cells);

}  // namespace rxm
