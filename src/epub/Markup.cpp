#include "epub/Markup.h"

#include <algorithm>
#include <vector>

#include "core/Cp932.h"
#include "core/XmlText.h"

namespace rxm {
namespace {

struct Piece {
  SpanKind kind;
  std::size_t begin;
  std::size_t end;
  const std::string* ruby;  // the reading, for a ruby
};

// The ruby that has at strictly inside it, from rubies sorted by their start and never overlapping.
const Piece* RubyAround(const std::vector<Piece>& rubies, std::size_t at) {
  auto it = std::upper_bound(rubies.begin(), rubies.end(), at, [](std::size_t a, const Piece& r) { return a < r.begin; });
  if (it == rubies.begin()) return nullptr;
  --it;
  return it->begin < at && at < it->end ? &*it : nullptr;
}

// The spans as pieces that never cross a ruby: rubies stay whole, other spans are cut at a ruby's end that
// lies inside them.
std::vector<Piece> PiecesOf(const Block& block) {
  const std::size_t size = block.text.size();
  std::vector<Piece> rubies;
  for (const Span& s : block.spans) {
    if (s.kind == SpanKind::Ruby && s.begin < s.end && s.end <= size) rubies.push_back({s.kind, s.begin, s.end, &s.ruby});
  }
  std::sort(rubies.begin(), rubies.end(), [](const Piece& a, const Piece& b) { return a.begin < b.begin; });
  // The reader never makes overlapping rubies; should it, the later one goes.
  std::vector<Piece> pieces;
  for (const Piece& r : rubies) {
    if (pieces.empty() || pieces.back().end <= r.begin) pieces.push_back(r);
  }
  rubies = pieces;
  for (const Span& s : block.spans) {
    if (s.kind == SpanKind::Ruby || s.begin >= s.end || s.end > size) continue;
    std::size_t begin = s.begin;
    std::size_t end = s.end;
    // A ruby crossing the span's start or end cuts it there; a ruby wholly inside it is left whole.
    const Piece* atBegin = RubyAround(rubies, begin);
    const Piece* atEnd = RubyAround(rubies, end);
    if (atBegin && atBegin->end < end) {
      pieces.push_back({s.kind, begin, atBegin->end, nullptr});
      begin = atBegin->end;
    }
    if (atEnd && atEnd->begin > begin) {
      pieces.push_back({s.kind, atEnd->begin, end, nullptr});
      end = atEnd->begin;
    }
    pieces.push_back({s.kind, begin, end, nullptr});
  }
  return pieces;
}

void OpenTag(std::string& out, const Piece& p) {
  switch (p.kind) {
    case SpanKind::Sideline: out += "<span class=\"sideline\">"; break;
    case SpanKind::Emphasis: out += "<span class=\"sesame\">"; break;
    case SpanKind::Ruby: out += "<ruby>"; break;
    case SpanKind::Upright: out += "<span class=\"tcy\">"; break;
  }
}

// Closes p; a ruby gives its reading when it really ends, not where a crossing span is closed around it.
void CloseTag(std::string& out, const Piece& p, bool ends) {
  if (p.kind != SpanKind::Ruby) {
    out += "</span>";
    return;
  }
  if (ends) {
    out += "<rt>";
    AppendEscaped(out, *p.ruby);
    out += "</rt>";
  }
  out += "</ruby>";
}

bool OpensBefore(const Piece& a, const Piece& b) {
  if (a.begin != b.begin) return a.begin < b.begin;
  if (a.end != b.end) return a.end > b.end;  // the longer one outside
  return a.kind < b.kind;
}

}  // namespace


void AppendInline(std::string& out, const Block& block) {
  if (block.spans.empty()) {
    AppendEscaped(out, block.text);
    return;
  }
  std::vector<Piece> pieces = PiecesOf(block);
  std::sort(pieces.begin(), pieces.end(), OpensBefore);
  std::vector<std::size_t> bounds{block.text.size()};
  for (const Piece& p : pieces) {
    bounds.push_back(p.begin);
    bounds.push_back(p.end);
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

  const std::string_view text = block.text;
  std::vector<Piece> open;    // the elements open, outermost first
  std::vector<Piece> reopen;  // closed only because an element outside them ends here
  std::size_t next = 0;       // the next piece to open
  std::size_t at = 0;         // the text written so far
  for (const std::size_t bound : bounds) {
    AppendEscaped(out, text.substr(at, bound - at));
    at = bound;
    // Close what ends here, and what is open inside it, to be opened again.
    reopen.clear();
    while (std::any_of(open.begin(), open.end(), [&](const Piece& p) { return p.end == bound; })) {
      const Piece top = open.back();
      open.pop_back();
      CloseTag(out, top, top.end == bound);
      if (top.end != bound) reopen.push_back({top.kind, bound, top.end, top.ruby});
    }
    while (next < pieces.size() && pieces[next].begin == bound) {
      if (pieces[next].end > bound) reopen.push_back(pieces[next]);
      ++next;
    }
    std::sort(reopen.begin(), reopen.end(), OpensBefore);
    for (const Piece& p : reopen) {
      OpenTag(out, p);
      open.push_back(p);
    }
  }
}

}  // namespace rxm
