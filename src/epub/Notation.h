// The Aozora Bunko notation writers type into plain text: ruby, emphasis, upright pairs, page breaks,
// indents and headings, read into blocks of plain text with marked spans.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rxm {

// What a span marks; the order is the nesting from outside in when two spans cover the same text.
enum class SpanKind : std::uint8_t {
  Sideline,  // 傍線
  Emphasis,  // 傍点 (sesame dots)
  Ruby,      // a reading beside the text; never split
  Upright,   // 縦中横: the span set upright across the line
};

struct Span {
  SpanKind kind;
  std::size_t begin;  // byte offset into the block's text
  std::size_t end;    // one past the last byte
  std::string ruby;   // the reading, for Ruby only
};

enum class BlockKind : std::uint8_t {
  Paragraph,  // one line of the text; an empty one is a blank line
  Heading,    // a line a heading note names
  PageBreak,  // ［＃改ページ］
};

struct Block {
  BlockKind kind = BlockKind::Paragraph;
  int level = 0;            // headings: 1 大見出し, 2 中見出し, 3 小見出し
  int indent = 0;           // characters of ［＃N字下げ］
  std::string text;         // UTF-8 without the notation
  std::vector<Span> spans;  // in the order they were read
  std::string label;        // headings: the text the note named, for the navigation
  std::size_t line = 0;     // where it stands in the source, from 1
};

// Notation left out of the text because it is not understood here, or understood but not applicable.
struct NoteProblem {
  std::size_t line;    // from 1
  std::string text;    // the note as it was typed
  std::string reason;  // why it had no effect
};

struct NotatedText {
  std::vector<Block> blocks;
  std::vector<NoteProblem> problems;
};

inline constexpr int kMaxIndent = 40;  // a larger ［＃N字下げ］ is taken for a typing error

// Reads text (UTF-8, lines ending in LF; a CR before a LF is dropped; ill-formed bytes become U+FFFD).
// Notation never spans a line end: what is not closed on its line stays as the text it is.
NotatedText ParseNotation(std::string_view text);

}  // namespace rxm
