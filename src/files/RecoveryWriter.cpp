/*
 * Writes and removes this process's recovery copy on a thread of its own; Keep and Remove only
 * leave a request. wanted_ is a single slot: empty means nothing to do, a null pointer asks for
 * removal, a snapshot asks for a write, and a newer request replaces one not yet started. mutex_
 * guards the slot and busy_, but is released during the file work.
 */
#include "files/RecoveryWriter.h"

#include <chrono>

namespace rxm {

RecoveryWriter::RecoveryWriter(std::string folder, RecoveryOwner owner)
    : folder_(std::move(folder)),
      owner_(std::move(owner)),
      copyPath_(folder_ + "/" + RecoveryFileName(owner_)),
      thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RecoveryWriter::Keep(std::shared_ptr<const RecoverySnapshot> snapshot) {
  {
    std::lock_guard lock(mutex_);
    wanted_ = std::move(snapshot);
  }
  changed_.notify_all();
}

void RecoveryWriter::Remove() {
  {
    std::lock_guard lock(mutex_);
    wanted_ = std::shared_ptr<const RecoverySnapshot>();
  }
  changed_.notify_all();
}

bool RecoveryWriter::Idle() {
  std::lock_guard lock(mutex_);
  return !wanted_ && !busy_;
}

bool RecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !wanted_ && !busy_; });
  return lastOk_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return wanted_ || stopping_; });
    // A request still waiting at shutdown is carried out first, so the destructor's join may wait
    // for a write.
    if (!wanted_) return;  // stopping, and nothing left to do
    const std::shared_ptr<const RecoverySnapshot> snapshot = std::move(*wanted_);
    wanted_.reset();
    // Set under the same lock that empties the slot, so Idle and Flush cannot take a started
    // request for a finished one.
    busy_ = true;
    lock.unlock();
    bool ok = true;
    if (snapshot) {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      ok = WriteRecoveryCopy(folder_, owner_, *snapshot,
                             std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
      if (!ok) failed_ = true;
    } else {
      RemoveRecoveryCopy(copyPath_);
    }
    lock.lock();
    busy_ = false;
    lastOk_ = ok;
    changed_.notify_all();
  }
}

}  // namespace rxm
