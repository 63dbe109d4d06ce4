// Held for the life of the first instance: a lock file in a folder only this user can write to.
#pragma once

#include <string>

namespace rxm {

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  // True when no other instance holds the lock (this one now does), or when no lock can be had. The lock
  // file "rxmwin-UID.lock" lies in runtimeDir (the user's XDG_RUNTIME_DIR) or, when that is empty, in the
  // private folder tmpRoot/rxmwin-UID, made with mode 0700. A folder or lock file that is a link, is not
  // this user's, or that others may write to is not used (Refusal says so).
  bool Acquire(const std::string& runtimeDir, const std::string& tmpRoot = "/tmp");
  // Why the last Acquire used no lock file, naming it; empty when it did or failed for a reason of the system.
  const std::string& Refusal() const { return refusal_; }

 private:
  int fd_ = -1;
  std::string refusal_;
};

}  // namespace rxm
