// Where the program keeps its files on this platform, and what it learns of itself at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rxm {

// $XDG_CONFIG_HOME/rxmwin, or ~/.config/rxmwin; created when missing; nullopt when that fails.
std::optional<std::string> ConfigDirectory();

// $XDG_STATE_HOME/rxmwin, or ~/.local/state/rxmwin; made only when something is kept there; nullopt when
// neither is known.
std::optional<std::string> StateDirectory();

// Last-write time of a file or folder in seconds since the epoch; -1 when it cannot be read.
std::int64_t LastWriteTime(const std::string& path);

// The running program's own file.
std::string ProgramFilePath();

// The part of a path after its last "/".
std::string BaseName(const std::string& path);

}  // namespace rxm
