#include "render/QuoteMarks.h"

namespace rxm {
namespace {

constexpr std::uint16_t kLeftSingle = 0x8165;   // ‘
constexpr std::uint16_t kRightSingle = 0x8166;  // ’
constexpr std::uint16_t kLeftDouble = 0x8167;   // “
constexpr std::uint16_t kRightDouble = 0x8168;  // ”

}  // namespace

QuotePlace PlaceQuote(std::uint8_t type, std::uint16_t code, int boxAcross, int boxAlong) {
  if ((type != 1 && type != 2) || code < kLeftSingle || code > kRightDouble) return {code, 0, 0};
  const bool opening = code == kLeftSingle || code == kLeftDouble;
  const std::uint16_t partner = code == kLeftSingle    ? kRightSingle
                                : code == kRightSingle ? kLeftSingle
                                : code == kLeftDouble  ? kRightDouble
                                                       : kLeftDouble;
  // The quotation marks of the old vertical fonts sat in the wrong corner; each type is one font family's cure.
  if (type == 1) {
    return opening ? QuotePlace{partner, boxAlong / 2, boxAcross / 2} : QuotePlace{partner, boxAlong / 4, -(boxAcross / 2)};
  }
  // Moved up half a cell, the closing marks of today's vertical forms (ink in the upper half) would leave
  // their cell and cross its rule; down half a cell they stay inside it, as the opening ones do.
  return opening ? QuotePlace{partner, boxAlong / 2, 0} : QuotePlace{partner, boxAlong - boxAlong / 2, 0};
}

}  // namespace rxm
