// A file opened for reading whole, behind a small interface so the readers can be given short reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace rxm {

class InputFile {
 public:
  virtual ~InputFile() = default;
  // The size in bytes (seeks to the end); nullopt when it cannot be learned.
  virtual std::optional<std::int64_t> Size() = 0;
  // Moves the read position to offset bytes from the start; false on failure.
  virtual bool Seek(std::int64_t offset) = 0;
  // Reads up to into.size() bytes at the read position; fewer arrive at the end of the file or on an error.
  virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
};

// Opens a regular file for reading; nullptr when it cannot be opened or is no regular file (a folder, a
// device or a pipe, which would give no size or block the program).
std::unique_ptr<InputFile> OpenInputFile(const std::string& path);

}  // namespace rxm
