// A file written beside its target and renamed over it only when every byte is on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace rxm {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // removes the temporary file unless Commit succeeded

  // Creates a temporary file in target's folder, first removing those that killed saves left there; false
  // when that is impossible or target (or what a link at it points to) is neither a file nor a folder.
  bool Create(const std::string& target);
  // Writes all of bytes; false on any short or failed write.
  bool Write(std::span<const std::uint8_t> bytes);
  // Flushes, closes and renames over the target; false (target untouched) on failure.
  bool Commit();

 private:
  void Discard();
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace rxm
