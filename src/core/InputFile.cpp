/*
 * Opens a regular file by path and hands it out as an object that owns the POSIX descriptor until
 * destroyed. Size leaves the read position at the end, so a caller must Seek back before Read.
 */
#include "core/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace rxm {
namespace {

class PosixInputFile : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}
  // A copy would close the same descriptor twice.
  PosixInputFile(const PosixInputFile&) = delete;
  PosixInputFile& operator=(const PosixInputFile&) = delete;
  ~PosixInputFile() override { ::close(fd_); }

  std::optional<std::int64_t> Size() override {
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return std::nullopt;
    return static_cast<std::int64_t>(end);
  }

  bool Seek(std::int64_t offset) override { return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) == offset; }

  std::size_t Read(std::span<std::uint8_t> into) override {
    // A regular file may still hand over a large read in parts.
    std::size_t done = 0;
    while (done < into.size()) {
      const ssize_t n = ::read(fd_, into.data() + done, into.size() - done);
      // A signal arrived before any byte did; nothing is lost by asking again.
      if (n < 0 && errno == EINTR) continue;
      // End of file and an error both stop here, keeping the bytes already read.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<InputFile> OpenInputFile(const std::string& path) {
  // Non-blocking only so that opening a pipe cannot hang; it is refused just below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Checks the opened descriptor, not the path, which could meanwhile name another file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return std::make_unique<PosixInputFile>(fd);
}

}  // namespace rxm
