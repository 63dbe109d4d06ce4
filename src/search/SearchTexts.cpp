#include "search/SearchTexts.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/Cp932.h"
#include "core/MessageBox.h"
#include "editor/Input.h"
#include "editor/TextPrimitives.h"

namespace rxm {
namespace {

constexpr char kTooShort[] = "検索文字列は、２バイト以上必要です。";
constexpr char kPatternTooLong[] = "検索文字列は、２５５バイト以内にしてください。";
constexpr char kReplacementTooLong[] = "置き換え後の文字列は、２５５バイト以内にしてください。";
constexpr char kNoFormText[] = "次の文字はシフトJISにないため、検索できません。\r\r";
constexpr std::size_t kNoFormShown = 16;

void Refuse(Editor& ed, std::string_view text) { AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Information); }

// A character without a code page 932 form could only ever match a 〓 it never stood for: the search is refused.
void RefuseNoForm(Editor& ed, const std::vector<char32_t>& chars) {
  std::string text = kNoFormText;
  for (std::size_t i = 0; i < chars.size() && i < kNoFormShown; ++i) {
    if (i > 0) text += "　";
    AppendUtf8(text, chars[i]);
  }
  if (chars.size() > kNoFormShown) text += "　ほか" + std::to_string(chars.size() - kNoFormShown) + "種類";
  Refuse(ed, text);
}

// The text as the boxes' strings end: at a NUL, as the packing does.
std::string_view UpToNul(const std::string& s) { return std::string_view(s).substr(0, s.find('\0')); }

}  // namespace

std::vector<std::uint8_t> PackString(std::string_view cp932) {
  cp932 = cp932.substr(0, cp932.find('\0'));
  // Packing adds at most one fill byte per character, and a NUL closes the input.
  std::vector<std::uint8_t> area(2 * cp932.size() + 2, 0);
  std::copy(cp932.begin(), cp932.end(), area.begin());
  const Packed packed = PackCells(std::span(area));
  area.resize(packed.bytes);
  return area;
}

SearchVerdict AcceptSearchTexts(Editor& ed, const SearchTexts& texts, bool replace) {
  const Cp932Result pattern = Utf8ToCp932(texts.pattern);
  if (!pattern.replaced.empty()) {
    RefuseNoForm(ed, pattern.replaced);
    return SearchVerdict::RefusePattern;
  }
  const std::string_view patternBytes = UpToNul(pattern.bytes);
  if (patternBytes.size() < 2) {
    Refuse(ed, kTooShort);
    return SearchVerdict::RefusePattern;
  }
  if (patternBytes.size() > kSearchTextLimit) {
    Refuse(ed, kPatternTooLong);
    return SearchVerdict::RefusePattern;
  }
  Cp932Result replacement;
  if (replace) {
    replacement = Utf8ToCp932(texts.replacement);
    if (UpToNul(replacement.bytes).size() > kSearchTextLimit) {
      Refuse(ed, kReplacementTooLong);
      return SearchVerdict::RefuseReplacement;
    }
  }
  SearchStrings& s = ed.search;
  s.pattern = PackString(patternBytes);
  s.compareBytes = s.pattern.size() - (s.pattern.back() == 0 ? 1 : 0);
  s.forward = texts.forward;
  if (replace) {
    s.replacement = PackString(replacement.bytes);
    TellReplacedCharacters(ed, replacement.replaced, ed.document.variants.Take(replacement.variants));
  }
  return SearchVerdict::Accepted;
}

}  // namespace rxm
