/*
 * Replaces a range of the text's bytes in place, moving whichever side of it is shorter. Splice
 * asks MoveStart to shift the array's start within its block, and moves the tail itself when that
 * is refused or the tail is no longer than the head. A splice can therefore change the base
 * address, so a pointer taken from get() before it must be fetched again.
 */
#include "core/TextBuffer.h"

#include <cassert>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RXM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RXM_ASAN 1
#endif
#endif
#ifdef RXM_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace rxm {

// Without room, size_ and span_ stay 0, which makes Guard do nothing and MoveStart refuse every
// real move.
TextArray::TextArray(std::unique_ptr<std::uint8_t[]> block, std::size_t size, std::size_t room)
    : block_(std::move(block)),
      base_(block_ ? block_.get() + room : nullptr),
      size_(block_ && room > 0 ? size + 2 * room : 0),
      span_(size_ > 0 ? size : 0) {
  Guard(true);
}

TextArray::TextArray(TextArray&& other) noexcept
    : block_(std::move(other.block_)), base_(other.base_), size_(other.size_), span_(other.span_) {
  other.base_ = nullptr;
  other.size_ = other.span_ = 0;
}

TextArray& TextArray::operator=(TextArray&& other) noexcept {
  if (this == &other) return *this;
  // The old block must be unpoisoned before the next line frees it.
  Guard(false);
  block_ = std::move(other.block_);
  base_ = other.base_;
  size_ = other.size_;
  span_ = other.span_;
  other.base_ = nullptr;
  other.size_ = other.span_ = 0;
  return *this;
}

TextArray::~TextArray() { Guard(false); }

void TextArray::Guard(bool on) const {
#ifdef RXM_ASAN
  if (size_ == 0) return;
  std::uint8_t* const block = block_.get();
  if (!on) {
    ASAN_UNPOISON_MEMORY_REGION(block, size_);
    return;
  }
  ASAN_POISON_MEMORY_REGION(block, static_cast<std::size_t>(base_ - block));
  ASAN_POISON_MEMORY_REGION(base_ + span_, static_cast<std::size_t>(block + size_ - (base_ + span_)));
#else
  (void)on;
#endif
}

TextArray TextArray::Allocate(std::size_t n) {
  const std::size_t room = n / 4;
  if (std::unique_ptr<std::uint8_t[]> block{new (std::nothrow) std::uint8_t[n + 2 * room]()})
    return TextArray(std::move(block), n, room);
  return TextArray(std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[n]()));
}

bool TextArray::MoveStart(std::ptrdiff_t by, std::size_t keep, std::size_t used, std::size_t span) {
  if (by == 0) return true;
  if (size_ < span || span != span_) return false;
  const auto fits = [&](std::ptrdiff_t at) { return at >= 0 && static_cast<std::size_t>(at) + span <= size_; };
  const auto middle = static_cast<std::ptrdiff_t>((size_ - span) / 2);
  const bool here = fits(base_ - block_.get() + by);
  // Both places are tested before anything is touched, so a refusal leaves the array as it was.
  if (!here && !fits(middle + by)) return false;
  Guard(false);
  if (!here) {
    std::memmove(block_.get() + middle, base_, used);
    base_ = block_.get() + middle;
  }
  std::memmove(base_ + by, base_, keep);
  base_ += by;
  Guard(true);
  return true;
}

void TextBuffer::Splice(std::size_t used, std::size_t at, std::size_t removed, const std::uint8_t* data,
                        std::size_t added) {
  assert(at + removed <= used && used - removed + added <= static_cast<std::size_t>(capacity));
  const std::size_t behind = used - at - removed;
  // Inserting 2 bytes at offset 10 of 100 used gives delta 2 and behind 90: the start moves back
  // 2, only 10 bytes are copied, and offsets 10 and 11 are free for data.
  const auto delta = static_cast<std::ptrdiff_t>(added) - static_cast<std::ptrdiff_t>(removed);
  const auto span = static_cast<std::size_t>(capacity);
  // The head moves toward the block's start by delta when that is the shorter move.
  const bool head = delta != 0 && at < behind && bytes.MoveStart(-delta, at, used, span);
  if (!head && delta != 0) std::memmove(bytes.get() + at + added, bytes.get() + at + removed, behind);
  // Copied last, after the bytes have moved, so data must not point into this array.
  if (added > 0) std::memcpy(bytes.get() + at, data, added);
}

}  // namespace rxm
