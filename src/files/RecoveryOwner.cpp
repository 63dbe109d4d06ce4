#include "files/RecoveryOwner.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <string_view>
#include <vector>

namespace rxm {
namespace {

// The first line of a file; empty when it cannot be read.
std::string ReadLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

std::optional<std::uint64_t> ProcessStartTime(std::int64_t pid) {
  const std::string stat = ReadLine(("/proc/" + std::to_string(pid) + "/stat").c_str());
  // The command name may hold spaces and parentheses: the fields start after the last ")".
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::string_view rest(stat);
  rest.remove_prefix(close + 1);
  std::vector<std::string_view> fields;
  while (!rest.empty()) {
    const auto start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const auto end = rest.find(' ');
    fields.push_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  // fields[0] is the state (field 3 of the line), fields[19] the start time (field 22).
  if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return std::nullopt;
  std::uint64_t start = 0;
  for (const char c : fields[19]) {
    if (c < '0' || c > '9') return std::nullopt;
    start = start * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return start;
}

RecoveryOwner ThisProcess() {
  RecoveryOwner owner;
  owner.pid = ::getpid();
  owner.startTime = ProcessStartTime(owner.pid).value_or(0);
  owner.bootId = ReadLine("/proc/sys/kernel/random/boot_id");
  std::array<char, 256> host{};
  if (::gethostname(host.data(), host.size() - 1) == 0) owner.host = host.data();
  return owner;
}

OwnerState StateOfOwner(const RecoveryOwner& owner) {
  const RecoveryOwner self = ThisProcess();
  // A boot id is drawn afresh at every boot: the same one under another name is this machine renamed.
  const bool sameBoot = owner.bootId == self.bootId;
  if (owner.host != self.host && (!sameBoot || self.bootId.empty())) return OwnerState::Unknown;
  if (!sameBoot) return OwnerState::Ended;
  bool running = false;
  if (self.startTime == 0) {
    // No /proc: a process with that id is all that can be asked about.
    running = ::kill(static_cast<pid_t>(owner.pid), 0) == 0 || errno == EPERM;
  } else {
    const std::optional<std::uint64_t> start = ProcessStartTime(owner.pid);
    running = start && *start == owner.startTime;
  }
  return running ? OwnerState::Running : OwnerState::Ended;
}

}  // namespace rxm
