// Any bytes read as notated text and written as a book. Every span lies inside its block's text on
// character boundaries; each block's XHTML nests its elements, and without its tags and ruby readings it is
// the block's escaped text, so splitting crossing spans loses and repeats nothing; the book's files are
// well-formed in the same sense and fit the container.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/XmlText.h"
#include "epub/EpubBook.h"
#include "epub/Markup.h"
#include "epub/Notation.h"
#include "epub/Zip.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool IsBoundary(std::string_view text, std::size_t at) {
  return at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

// The tags of xhtml nest; returns its text outside tags and outside <rt>, or traps.
std::string TextOutsideTags(std::string_view xhtml) {
  std::vector<std::string> open;
  std::string text;
  int inReading = 0;
  for (std::size_t i = 0; i < xhtml.size();) {
    if (xhtml[i] != '<') {
      if (!inReading) text += xhtml[i];
      ++i;
      continue;
    }
    const std::size_t close = xhtml.find('>', i);
    Check(close != std::string_view::npos);
    std::string_view tag = xhtml.substr(i + 1, close - i - 1);
    i = close + 1;
    if (tag.starts_with('?') || tag.starts_with('!')) continue;
    if (tag.ends_with('/')) continue;
    if (tag.starts_with('/')) {
      Check(!open.empty() && open.back() == tag.substr(1));
      if (open.back() == "rt") --inReading;
      open.pop_back();
      continue;
    }
    const std::string name(tag.substr(0, tag.find(' ')));
    if (name == "rt") ++inReading;
    open.push_back(name);
  }
  Check(open.empty());
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const rxm::NotatedText notated = rxm::ParseNotation(input);
  for (const rxm::Block& b : notated.blocks) {
    for (const rxm::Span& s : b.spans) {
      Check(s.begin <= s.end && s.end <= b.text.size());
      Check(IsBoundary(b.text, s.begin) && IsBoundary(b.text, s.end));
      Check(s.kind != rxm::SpanKind::Ruby || (s.begin < s.end && !s.ruby.empty()));
    }
    std::string xhtml;
    rxm::AppendInline(xhtml, b);
    std::string escaped;
    rxm::AppendEscaped(escaped, b.text);
    Check(TextOutsideTags(xhtml) == escaped);
  }
  const auto files = rxm::MakeBook(notated, {"題", "", "urn:uuid:0", "2027-01-01T00:00:00Z"});
  rxm::ZipArchive zip(0);
  for (const rxm::BookFile& f : files) {
    if (f.name.ends_with(".xhtml") || f.name.ends_with(".opf")) TextOutsideTags(f.bytes);
    Check(zip.Add(f.name, f.bytes, f.compress));
  }
  std::string bytes;
  Check(zip.Finish(bytes));
  return 0;
}
