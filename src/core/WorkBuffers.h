// The fixed blocks allocated once at start-up, with the text buffer's fallback sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/TextBuffer.h"

namespace rxm {

enum class WorkBlock { BufferM, BufferS, BufferO, PageStarts, ImeRequest, Text };

inline constexpr std::size_t kWorkBufferMSize = 2048;
inline constexpr std::size_t kWorkBufferSSize = 16384;
inline constexpr std::size_t kWorkBufferOSize = 49152;
inline constexpr std::size_t kImeRequestSize = 22;
inline constexpr std::int32_t kTextSizes[] = {2097152, 1048576, 524288, 262144};

// Asked before each allocation; a test answers false to make that allocation fail.
using AllocationGate = std::function<bool(WorkBlock block, std::size_t bytes)>;

struct WorkBuffers {
  std::unique_ptr<std::uint8_t[]> bufferM;     // WorkBufferM: bounce buffer of text moves
  std::unique_ptr<std::uint8_t[]> bufferS;     // WorkBufferS: file chunks
  std::unique_ptr<std::uint8_t[]> bufferO;     // WorkBufferO: a converted chunk
  std::unique_ptr<std::uint8_t[]> imeRequest;  // ImeRequest: the input-method request record
};

}  // namespace rxm
