/*
 * Tests a font against the page bars and words the refusal; the first failing test decides.
 */
#include "settings/FontCheck.h"

#include "core/PageState.h"

namespace rxm {
namespace {

constexpr std::string_view kUnsuitableFirst = "@#$%&";  // vertical and other special faces

}  // namespace

FontRefusal CheckChosenFont(std::string_view name, FontMetrics font, const OptionGrid& grid, ScreenSize screen) {
  // Looks at the first byte only; an empty name passes on to the size tests.
  if (!name.empty() && kUnsuitableFirst.find(name.front()) != std::string_view::npos) {
    return FontRefusal::UnsuitableName;
  }
  const int cells = grid.cells.value;
  const int v = grid.cellSpacing.value;
  // Room is needed for two cells more than the bar asks for, with spacing on both sides of each
  // asked cell.
  if ((screen.height - (cells + 1) * v - kScrollBarHeight) / (cells + 2) < font.height) return FontRefusal::TooTall;
  const int lines = grid.lines.value;
  const int h = grid.lineSpacing.value;
  // The zero test guards the division, which rounds down: width 1920, 30 lines and spacing 10
  // leave 1610 / 30 = 53, so a width of 54 is refused.
  if (lines <= 0 || (screen.width - (lines + 1) * h) / lines < font.width) return FontRefusal::TooWide;
  return FontRefusal::None;
}

std::string FontRefusalText(FontRefusal refusal, std::string_view name) {
  switch (refusal) {
    case FontRefusal::None: break;
    case FontRefusal::UnsuitableName:
      return "本文表示に適さないフォントが選択されています。\r\rフォント名の先頭に " + std::string(name.substr(0, 1)) +
             " が付いていないフォントを指定してください。";
    case FontRefusal::TooTall:
      return "先に設定されている縦桁数・縦スペースに対し、\r現在選択されているフォントサイズ（高さ）を適用できません。"
             "\r\rフォントサイズをより小さく選択してください。";
    case FontRefusal::TooWide:
      return "先に設定されている横行数・横スペースに対し、\r現在選択されているフォントサイズ（幅）を適用できません。"
             "\r\rフォントサイズをより小さく選択してください。";
  }
  return {};
}

}  // namespace rxm
