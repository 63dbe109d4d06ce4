// Hanging punctuation: which cells may hang below a full line instead of opening the next one.
//
// With the option on, the page layout lays such cells out at cells KetaSuu and KetaSuu + 1 of the line
// they hang below (the places the text positions take; a newline behind them follows at the next), and
// the painters draw them in the lower half of the line's last cell. The caret, the clicks, the block and
// bookmark marks and the search's inversion treat them as the text positions they are (README).
#pragma once

#include <cstdint>

namespace rxm {

// At most this many cells hang below one line (as in 。」); the rest start the next line.
inline constexpr int kMaxHungCells = 2;

// How far below the top of the last cell's character box a hung cell's box is drawn, for a box along high:
// half of it, so that the ink of the vertical forms (in their box's upper half) lands in the cell's lower half.
constexpr int HungDrop(int along) { return along - along / 2; }

// A half-width byte that is the form of a hanging character: ､ ｡ ｣ , . ) ] }.
constexpr bool IsHangingHalf(std::uint8_t b) {
  switch (b) {
    case 0xA1:  // ｡
    case 0xA3:  // ｣
    case 0xA4:  // ､
    case ',':
    case '.':
    case ')':
    case ']':
    case '}': return true;
    default: return false;
  }
}

// True for a cell of 、 。 ， ． 」 』 ） 〕 ］ ｝ 〉 》 】 ” ’, and for a half-width pair of IsHangingHalf bytes,
// alone (the second byte empty) or two of them. ASCII " ' and > are left out: they open as often as they
// close. Inline: the walk asks it at the end of every full line.
constexpr bool IsHangingCell(std::uint8_t first, std::uint8_t second) {
  if (first == 0x81) {
    switch (second) {
      case 0x41:  // 、
      case 0x42:  // 。
      case 0x43:  // ，
      case 0x44:  // ．
      case 0x66:  // ’
      case 0x68:  // ”
      case 0x6A:  // ）
      case 0x6C:  // 〕
      case 0x6E:  // ］
      case 0x70:  // ｝
      case 0x72:  // 〉
      case 0x74:  // 》
      case 0x76:  // 」
      case 0x78:  // 』
      case 0x7A:  // 】
        return true;
      default: return false;
    }
  }
  return IsHangingHalf(first) && (second == 0 || IsHangingHalf(second));
}

}  // namespace rxm
