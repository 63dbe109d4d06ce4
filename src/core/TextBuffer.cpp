#include "core/TextBuffer.h"

#include <cassert>
#include <cstring>
#include <new>

namespace rxm {

TextArray TextArray::Allocate(std::size_t n) {
  const std::size_t room = n / 4;
  if (std::unique_ptr<std::uint8_t[]> block{new (std::nothrow) std::uint8_t[n + 2 * room]()})
    return TextArray(std::move(block), n, room);
  return TextArray(std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[n]()));
}

bool TextArray::MoveStart(std::ptrdiff_t by, std::size_t keep, std::size_t used, std::size_t span) {
  if (by == 0) return true;
  if (size_ < span) return false;
  const auto fits = [&](std::ptrdiff_t at) { return at >= 0 && static_cast<std::size_t>(at) + span <= size_; };
  if (!fits(base_ - block_.get() + by)) {
    const auto middle = static_cast<std::ptrdiff_t>((size_ - span) / 2);
    if (!fits(middle + by)) return false;
    std::memmove(block_.get() + middle, base_, used);
    base_ = block_.get() + middle;
  }
  std::memmove(base_ + by, base_, keep);
  base_ += by;
  return true;
}

void TextBuffer::Splice(std::size_t used, std::size_t at, std::size_t removed, const std::uint8_t* data,
                        std::size_t added) {
  assert(at + removed <= used && used - removed + added <= static_cast<std::size_t>(capacity));
  const std::size_t behind = used - at - removed;
  const auto delta = static_cast<std::ptrdiff_t>(added) - static_cast<std::ptrdiff_t>(removed);
  const auto span = static_cast<std::size_t>(capacity);
  // The head moves toward the block's start by delta when that is the shorter move.
  const bool head = delta != 0 && at < behind && bytes.MoveStart(-delta, at, used, span);
  if (!head && delta != 0) std::memmove(bytes.get() + at + added, bytes.get() + at + removed, behind);
  if (added > 0) std::memcpy(bytes.get() + at, data, added);
}

}  // namespace rxm
