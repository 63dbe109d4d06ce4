// Hanging punctuation: which cells may hang below a full line instead of opening the next one.
#pragma once

#include <cstdint>

namespace rxm {

// At most this many cells hang below one line (as in 。」); the rest start the next line.
inline constexpr int kMaxHungCells = 2;

// True for a cell of 、 。 ， ． 」 』 ） 〕 ］ ｝ 〉 》 】 ” ’, and for a half-width pair made of their
// half-width forms (､ ｡ ｣ , . ) ] }), alone (the second byte empty) or two of them. ASCII " ' and > are
// left out: they open as often as they close.
bool IsHangingCell(std::uint8_t first, std::uint8_t second);

// How far below the top of the last cell's character box a hung cell's box is drawn, for a box along high:
// half of it, so that the ink of the vertical forms (in their box's upper half) lands in the cell's lower half.
constexpr int HungDrop(int along) { return along - along / 2; }

}  // namespace rxm
