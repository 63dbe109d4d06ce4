#include "render/CellClass.h"

#include "core/TextBuffer.h"
#include "render/GlyphCaches.h"

namespace rxm {
namespace {

// Half-width bytes that the body font would take for something else (control bytes, lead bytes) show as spaces.
std::uint8_t UprightFirst(std::uint8_t b) { return b < 0x20 || b == 0x80 || b >= 0xFD ? 0x20 : b; }
std::uint8_t UprightSecond(std::uint8_t b) { return b < 0x20 || (b >= 0x80 && b <= 0x9F) || b >= 0xE0 ? 0x20 : b; }

}  // namespace

CellClass ClassifyCell(std::uint8_t first, std::uint8_t second, bool sideways) {
  if ((first | second << 8) == kNewlineWord) return {CellKind::Newline, -1, first, second};
  if (IsLeadByte(first)) {
    const int slot = SpecialGlyphSlot(first, second);
    if (slot >= 0) return {CellKind::Special, slot, first, second};
    return {CellKind::FullWidth, -1, first, second};
  }
  // Two half-width spaces, the free cursor's fill, are drawn as text even on their side.
  if (!sideways || (first | second << 8) == kHalfSpacesWord) {
    return {CellKind::HalfUpright, -1, UprightFirst(first), UprightSecond(second)};
  }
  return {CellKind::HalfSideways, -1, first, second};
}

}  // namespace rxm
