// Which process a recovery copy belongs to, and whether that process still runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rxm {

// The process a copy belongs to; a process id alone could be a later, unrelated process.
struct RecoveryOwner {
  std::int64_t pid = 0;         // the process id
  std::uint64_t startTime = 0;  // when it started, in clock ticks after boot; 0 when unknown
  std::string bootId;           // the machine's boot it ran in; empty when unknown
  std::string host;             // the machine's name
  bool operator==(const RecoveryOwner&) const = default;
};

// This process.
RecoveryOwner ThisProcess();

// When process pid started, in clock ticks after boot; nullopt when it does not run (a zombie has ended).
std::optional<std::uint64_t> ProcessStartTime(std::int64_t pid);

// Whether a copy's owner still runs.
enum class OwnerState {
  Running,
  Ended,
  Unknown,  // it ran on another machine, whose processes cannot be seen from here
};
OwnerState StateOfOwner(const RecoveryOwner& owner);

}  // namespace rxm
