/*
 * What a writer puts into the pipe is copied to the atomic file by a reader thread. Joining that
 * thread makes its failure flag and byte count ready for Commit.
 */
#include "core/AtomicFileFeed.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace rxm {

// The thread works on this object's members, so it must end before they go.
AtomicFileFeed::~AtomicFileFeed() { Stop(); }

bool AtomicFileFeed::Create(const std::string& target) {
  Stop();
  failed_ = false;
  bytes_ = 0;
  if (!file_.Create(target)) return false;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  writeEnd_ = ends[1];
  reader_ = std::thread([this, readEnd = ends[0]] { Drain(readEnd); });
  return true;
}

std::string AtomicFileFeed::WriterPath() const { return "/proc/self/fd/" + std::to_string(writeEnd_); }

void AtomicFileFeed::Drain(int readEnd) {
  std::array<std::uint8_t, 65536> buffer;
  for (;;) {
    const ssize_t n = ::read(readEnd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    if (n <= 0) break;
    // After a failure the rest is still read, so that the writer never blocks on a full pipe.
    if (!failed_ && !file_.Write({buffer.data(), static_cast<std::size_t>(n)})) failed_ = true;
    bytes_ += static_cast<std::size_t>(n);
  }
  ::close(readEnd);
}

void AtomicFileFeed::Stop() {
  // Close before joining: while our write end is open, read waits for more instead of returning 0,
  // and Drain would never end.
  if (writeEnd_ >= 0) {
    ::close(writeEnd_);
    writeEnd_ = -1;
  }
  if (reader_.joinable()) reader_.join();
}

bool AtomicFileFeed::Commit() {
  if (writeEnd_ < 0) return false;
  Stop();
  if (failed_ || bytes_ == 0) {
    file_.Abandon();
    return false;
  }
  return file_.Commit();
}

}  // namespace rxm
