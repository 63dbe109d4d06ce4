// The options beyond the settings record: kept in the program's own rxmwin.conf, never in documents or RXMWIN.INI.
#pragma once

namespace rxm {

inline constexpr char kProgramConfFileName[] = "rxmwin.conf";

struct ProgramOptions {
  bool hangingPunctuation = false;  // HangingPunctuation: 、。 and closing brackets never open a run-on line

  bool operator==(const ProgramOptions&) const = default;
};

}  // namespace rxm
