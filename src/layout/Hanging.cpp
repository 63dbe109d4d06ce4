/*
 * Tells from a cell's two bytes whether it may hang below a full line: after 0x81 the second byte
 * decides, otherwise each half is judged as a half-width byte.
 */
#include "layout/Hanging.h"

namespace rxm {
namespace {

bool IsHangingHalf(std::uint8_t b) {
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

}  // namespace

bool IsHangingCell(std::uint8_t first, std::uint8_t second) {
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
  // One ordinary half keeps the whole cell from hanging: 0xA1 followed by 0xA3 or 0 passes, a
  // comma followed by a letter fails.
  return IsHangingHalf(first) && (second == 0 || IsHangingHalf(second));
}

}  // namespace rxm
