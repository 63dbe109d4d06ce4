#include "epub/Notation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/Cp932.h"

namespace rxm {
namespace {

constexpr char32_t kBar = U'｜';
constexpr char32_t kRubyOpen = U'《';
constexpr char32_t kRubyClose = U'》';
constexpr char32_t kNoteOpen = U'［';
constexpr char32_t kNoteClose = U'］';
constexpr char32_t kNoteMark = U'＃';
constexpr std::size_t kBarBytes = 3;  // ｜ in UTF-8

// The characters a ruby without ｜ takes as its base: kanji and the marks that stand for kanji.
bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' || c == U'〆' || c == U'〇' || c == U'ヶ' || c == U'仝';
}

std::string Utf8Of(std::u32string_view chars) {
  std::string s;
  for (char32_t c : chars) AppendUtf8(s, c);
  return s;
}

// The value of a count typed in full-width or half-width digits or in kanji numerals up to 99; -1 otherwise.
int CountOf(std::u32string_view s) {
  if (s.empty()) return -1;
  int digits = 0;
  for (char32_t c : s) {
    int d = -1;
    if (c >= U'0' && c <= U'9') d = static_cast<int>(c - U'0');
    if (c >= U'０' && c <= U'９') d = static_cast<int>(c - U'０');
    if (d < 0) {
      digits = -1;
      break;
    }
    digits = digits * 10 + d;
    if (digits > 999) return -1;
  }
  if (digits >= 0) return digits;
  // Kanji numerals: 三, 十, 十二, 二十, 二十五.
  static constexpr std::u32string_view kUnits = U"〇一二三四五六七八九";
  int value = 0, unit = -1;
  bool ten = false;
  for (char32_t c : s) {
    const auto d = kUnits.find(c);
    if (c == U'十' && !ten) {
      value = (unit < 0 ? 1 : unit) * 10;
      unit = -1;
      ten = true;
    } else if (d != std::u32string_view::npos && unit < 0) {
      unit = static_cast<int>(d);
    } else {
      return -1;
    }
  }
  return value + (unit < 0 ? 0 : unit);
}

// The notes that name a target before them: 「target」 and what is done to it.
struct TargetNote {
  std::u32string_view suffix;
  BlockKind block;  // Heading for the headings, Paragraph for the spans
  SpanKind span;
  int level;
};
constexpr std::array<TargetNote, 6> kTargetNotes{{
    {U"」に傍点", BlockKind::Paragraph, SpanKind::Emphasis, 0},
    {U"」に傍線", BlockKind::Paragraph, SpanKind::Sideline, 0},
    {U"」は縦中横", BlockKind::Paragraph, SpanKind::Upright, 0},
    {U"」は大見出し", BlockKind::Heading, SpanKind::Upright, 1},
    {U"」は中見出し", BlockKind::Heading, SpanKind::Upright, 2},
    {U"」は小見出し", BlockKind::Heading, SpanKind::Upright, 3},
}};

// The half-width runs set upright by themselves: one or two digits, and the paired marks.
bool IsAutoUpright(std::string_view run) {
  if (run == "!!" || run == "?!" || run == "!?") return true;
  return !run.empty() && run.size() <= 2 && std::all_of(run.begin(), run.end(), [](char c) {
           return c >= '0' && c <= '9';
         });
}

// True when line is well-formed UTF-8 without a character that opens notation: its bytes are its text.
bool IsPlainLine(std::string_view line) {
  for (std::size_t k = 0; k < line.size();) {
    if (static_cast<unsigned char>(line[k]) < 0x80) {
      ++k;
      continue;
    }
    const std::size_t from = k;
    const char32_t c = NextUtf8(line, k);
    if (c == kBar || c == kRubyOpen || c == kNoteOpen) return false;
    if (c == kReplacementChar && line.substr(from, k - from) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

// Reads one line into blocks.
class LineReader {
 public:
  LineReader(NotatedText& out, std::size_t line) : out_(out), line_(line) { block_.line = line; }

  // A line IsPlainLine accepts, most lines of most texts, taken as it is.
  void ReadPlain(std::string_view line) {
    block_.text.assign(line);
    Finish(line.empty());
  }

  void Read(std::u32string_view chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const char32_t c = chars[i];
      if (c == kNoteOpen && i + 1 < chars.size() && chars[i + 1] == kNoteMark) {
        const std::size_t close = NoteEnd(chars, i);
        if (close == std::u32string_view::npos) {
          out_.problems.push_back({line_, Utf8Of(chars.substr(i)), "not closed on its line; kept as text"});
          Append(chars.substr(i));
          break;
        }
        Note(chars.substr(i + 2, close - i - 2), Utf8Of(chars.substr(i, close - i + 1)));
        i = close;
      } else if (c == kRubyOpen) {
        const std::size_t close = chars.find(kRubyClose, i + 1);
        if (close == std::u32string_view::npos || close == i + 1 || !Ruby(chars.substr(i + 1, close - i - 1))) {
          // No reading, or no base: the marks are the text they are.
          Append(chars.substr(i, close == std::u32string_view::npos ? 1 : close - i + 1));
          if (close != std::u32string_view::npos) i = close;
        } else {
          i = close;
        }
      } else if (c == kBar) {
        bar_ = block_.text.size();  // an earlier ｜ with no reading stays as text
        AppendUtf8(block_.text, c);
      } else {
        AppendUtf8(block_.text, c);
      }
    }
    Finish(chars.empty());
  }

 private:
  // The ］ that closes the note opened at open, counting the brackets inside; npos when the line has none.
  static std::size_t NoteEnd(std::u32string_view chars, std::size_t open) {
    int depth = 0;
    for (std::size_t j = open + 2; j < chars.size(); ++j) {
      if (chars[j] == kNoteOpen) ++depth;
      if (chars[j] == kNoteClose && depth-- == 0) return j;
    }
    return std::u32string_view::npos;
  }

  void Append(std::u32string_view chars) {
    for (char32_t c : chars) AppendUtf8(block_.text, c);
  }

  // Gives the text before the last ｜, or the run of kanji before the end, the reading; false when there is
  // no base.
  bool Ruby(std::u32string_view reading) {
    std::string& text = block_.text;
    std::size_t begin = text.size();
    if (bar_ != std::string::npos) {
      if (bar_ + kBarBytes == text.size()) return false;
      text.erase(bar_, kBarBytes);
      for (Span& s : block_.spans) {
        if (s.begin > bar_) s.begin -= kBarBytes;
        if (s.end > bar_) s.end -= kBarBytes;
      }
      begin = bar_;
    } else {
      while (begin > rubyFloor_) {
        std::size_t start = begin - 1;
        while (start > rubyFloor_ && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t at = start;
        if (!IsKanji(NextUtf8(text, at))) break;
        begin = start;
      }
      if (begin == text.size()) return false;
    }
    block_.spans.push_back({SpanKind::Ruby, begin, text.size(), Utf8Of(reading)});
    bar_ = std::string::npos;
    rubyFloor_ = text.size();  // the next ruby's base starts behind this one
    return true;
  }

  void Note(std::u32string_view body, std::string typed) {
    if (body == U"改ページ") {
      if (!block_.text.empty()) Push();
      out_.blocks.push_back({BlockKind::PageBreak, 0, 0, {}, {}, {}, line_});
      return;
    }
    if (body.ends_with(U"字下げ")) {
      const int n = CountOf(body.substr(0, body.size() - 3));
      if (n < 0 || n > kMaxIndent) {
        out_.problems.push_back({line_, std::move(typed), "the indent is not a number up to 40"});
      } else if (!block_.text.empty()) {
        out_.problems.push_back({line_, std::move(typed), "an indent applies only at a line's start"});
      } else {
        block_.indent = n;
      }
      return;
    }
    for (const TargetNote& t : kTargetNotes) {
      if (body.size() <= t.suffix.size() || body.front() != U'「' || !body.ends_with(t.suffix)) continue;
      const std::string target = Utf8Of(body.substr(1, body.size() - 1 - t.suffix.size()));
      // The occurrence nearest before the note.
      const std::size_t at = block_.text.rfind(target);
      if (at == std::string::npos) {
        out_.problems.push_back({line_, std::move(typed), "its text does not stand before it on the line"});
      } else if (t.block == BlockKind::Heading) {
        block_.kind = BlockKind::Heading;
        block_.level = t.level;
        block_.label = target;
      } else {
        block_.spans.push_back({t.span, at, at + target.size(), {}});
      }
      return;
    }
    out_.problems.push_back({line_, std::move(typed), "not a note this program knows; left out"});
  }

  // Marks the half-width runs that stand upright by themselves, where no note set them so already.
  void MarkAutoUpright() {
    const std::string& text = block_.text;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] <= ' ' || text[i] > '~') {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < text.size() && text[j] > ' ' && text[j] <= '~') ++j;
      const bool covered = std::any_of(block_.spans.begin(), block_.spans.end(), [&](const Span& s) {
        return s.kind == SpanKind::Upright && s.begin < j && i < s.end;
      });
      if (!covered && IsAutoUpright(std::string_view(text).substr(i, j - i)))
        block_.spans.push_back({SpanKind::Upright, i, j, {}});
      i = j;
    }
  }

  void Push() {
    MarkAutoUpright();
    out_.blocks.push_back(std::move(block_));
    block_ = Block{};
    block_.line = line_;
    bar_ = std::string::npos;
    rubyFloor_ = 0;
  }

  // An empty line is a blank paragraph; a line that held only notes leaves none.
  void Finish(bool emptyLine) {
    if (emptyLine || !block_.text.empty()) Push();
  }

  NotatedText& out_;
  std::size_t line_;
  Block block_;
  std::size_t bar_ = std::string::npos;  // where a ｜ waiting for its reading stands in the text
  std::size_t rubyFloor_ = 0;            // a base without ｜ starts no earlier than here
};

}  // namespace

NotatedText ParseNotation(std::string_view text) {
  NotatedText out;
  std::u32string chars;
  std::size_t line = 1;
  std::size_t i = 0;
  while (i <= text.size()) {
    const std::size_t end = std::min(text.find('\n', i), text.size());
    std::string_view raw = text.substr(i, end - i);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    // The text's last line end closes its last line rather than opening an empty one.
    if (end < text.size() || !raw.empty()) {
      LineReader reader(out, line);
      if (IsPlainLine(raw)) {
        reader.ReadPlain(raw);
      } else {
        chars.clear();
        for (std::size_t k = 0; k < raw.size();) chars.push_back(NextUtf8(raw, k));
        reader.Read(chars);
      }
    }
    ++line;
    i = end + 1;
  }
  return out;
}

}  // namespace rxm
