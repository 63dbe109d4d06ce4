// One key press as the core sees it: the key codes and the modifiers.
#pragma once

#include <cstdint>

namespace rxm {

// Key codes; the values are the virtual-key numbers the key table is written in.
enum class Key : std::uint8_t {
  Other = 0,  // any key the dispatch has no action for
  Back = 0x08,
  Tab = 0x09,
  Return = 0x0D,
  Shift = 0x10,
  Control = 0x11,
  Escape = 0x1B,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  Insert = 0x2D,
  Delete = 0x2E,
  Help = 0x2F,
  // clang-format off: the letters and the function keys run on from their first code
  A = 0x41,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  F1 = 0x70,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // clang-format on
};

// One key press as the dispatch sees it.
struct KeyEvent {
  Key key = Key::Other;
  bool shift = false;   // Shift held
  bool ctrl = false;    // Ctrl held
  bool repeat = false;  // the key repeats automatically
};

}  // namespace rxm
