// Keeps this process's recovery copy on disk from a thread of its own, so that typing never waits for the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "files/Recovery.h"

namespace rxm {

class RecoveryWriter {
 public:
  // Starts the thread; the copy goes into folder under owner's name.
  RecoveryWriter(std::string folder, RecoveryOwner owner);
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;
  // Finishes what was asked, then ends the thread.
  ~RecoveryWriter();

  const std::string& Folder() const { return folder_; }
  const RecoveryOwner& Owner() const { return owner_; }
  // This process's copy.
  const std::string& CopyPath() const { return copyPath_; }

  // Asks for the copy to hold snapshot. Only the newest request counts: one not yet started gives way to it.
  void Keep(std::shared_ptr<const RecoverySnapshot> snapshot);
  // Asks for the copy to go, after any write already under way.
  void Remove();
  // True when nothing is asked for or under way: the writer holds no snapshot.
  bool Idle();
  // Waits until every request so far is done; true when the last of them succeeded.
  bool Flush();
  // True once for each run of failed writes since the last call.
  bool TakeFailure() { return failed_.exchange(false); }

 private:
  void Run();

  const std::string folder_;
  const RecoveryOwner owner_;
  const std::string copyPath_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // What the copy should become: a snapshot, or null for no copy; nullopt when nothing is waiting.
  std::optional<std::shared_ptr<const RecoverySnapshot>> wanted_;
  bool busy_ = false;      // a request is being carried out
  bool lastOk_ = true;     // the last request carried out succeeded
  bool stopping_ = false;  // the thread ends once nothing is waiting
  std::atomic<bool> failed_{false};
  std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace rxm
