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
  // when that is impossible or target (or what a link at it points to) is neither a file nor a folder, or is
  // a file with other hard links (a rename would part it from them). The replacement gets the replaced
  // file's mode, and its owner and group where the system permits.
  bool Create(const std::string& target);
  // Why the last Create refused its target, naming it, for the writer; empty when it succeeded or failed
  // for a reason of the system (a missing folder, no permission).
  const std::string& Refusal() const { return refusal_; }
  // A message box's text: failure, followed after a blank line by the refusal when there is one.
  std::string Explained(const std::string& failure) const {
    return refusal_.empty() ? failure : failure + "\r\r" + refusal_;
  }
  // The file the commit replaces: the target, or what a symbolic link at it points to.
  const std::string& Target() const { return target_; }
  // Writes all of bytes; false on any short or failed write.
  bool Write(std::span<const std::uint8_t> bytes);
  // Flushes, closes and renames over the target; false (target untouched) on failure.
  bool Commit();
  // Removes the temporary file; the target stays as it was.
  void Abandon() { Discard(); }

 private:
  void Discard();
  std::string target_;
  std::string refusal_;
  std::string temp_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace rxm
