// What the decoders of text files share: the code page 932 text they build and what became 〓 on the way.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/Cp932.h"
#include "core/Cp932Variants.h"

namespace rxm {

struct DecodedText {
  std::string cp932;                    // the text in code page 932
  std::vector<char32_t> replaced;       // characters that became 〓, each once, in order of first appearance;
                                        // U+FFFD stands for a broken sequence or a lone last byte
  std::vector<std::size_t> replacedAt;  // where in cp932 each of them first became 〓
  VariantCounts variants;               // how often each character of a shared code came
};

// Gathers the code page 932 text, the characters that became 〓 and the shared codes' characters.
class Cp932Builder {
 public:
  explicit Cp932Builder(std::size_t reserve) { text_.cp932.reserve(reserve); }
  void Add(char32_t c) {
    if (AppendCp932(text_.cp932, c, text_.variants)) return;
    const std::size_t at = text_.cp932.size();
    text_.cp932 += kGetaMarkCp932;
    if (seen_.insert(c).second) {
      text_.replaced.push_back(c);
      text_.replacedAt.push_back(at);
    }
  }
  // ASCII is the same in code page 932, and most of a text; \ and ~ are the shared codes' own.
  void AddAscii(char c) {
    if (c == '\\' || c == '~') text_.variants.Note(c == '\\' ? 0 : 1, false);
    text_.cp932 += c;
  }
  DecodedText Take() { return std::move(text_); }

 private:
  DecodedText text_;
  std::unordered_set<char32_t> seen_;  // the characters already in replaced
};

}  // namespace rxm
