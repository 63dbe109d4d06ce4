// An atomic file filled through a pipe, for writers that take only a file name and do not report failed
// writes (Qt's PDF output): every byte they write is checked on its way to the disk.
#pragma once

#include <cstddef>
#include <string>
#include <thread>

#include "core/AtomicFile.h"

namespace rxm {

class AtomicFileFeed {
 public:
  AtomicFileFeed() = default;
  AtomicFileFeed(const AtomicFileFeed&) = delete;
  AtomicFileFeed& operator=(const AtomicFileFeed&) = delete;
  ~AtomicFileFeed();  // the target stays as it was unless Commit succeeded

  // Creates the temporary file beside target and the pipe into it; false as AtomicFile::Create.
  bool Create(const std::string& target);
  // The name the writer opens for writing; every byte written there goes into the file. Valid until Commit.
  std::string WriterPath() const;
  // Once the writer has closed what it opened: waits for the last byte and renames over the target; false
  // (target untouched) when nothing came or any write, the flush or the rename failed.
  bool Commit();
  const AtomicFile& File() const { return file_; }

 private:
  void Drain(int readEnd);  // the reader thread: copies until every write end is closed
  void Stop();              // closes our write end and waits for the reader

  AtomicFile file_;
  int writeEnd_ = -1;
  std::thread reader_;
  bool failed_ = false;     // written by the reader only, read after it has ended
  std::size_t bytes_ = 0;   // likewise
};

}  // namespace rxm
