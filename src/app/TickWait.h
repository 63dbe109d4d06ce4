// The busy waits of the splash, the greeting and the farewell, on the system's millisecond tick counter.
#pragma once

#include <cstdint>
#include <functional>

#include "core/System.h"

namespace rxm {

inline constexpr std::uint32_t kSplashWait = 550;     // ms the splash stays at least
inline constexpr std::uint32_t kGreetingWait = 1000;  // ms the greeting stays

// Polls the tick counter until ms have passed, calling between (if any) at every poll; no command runs
// unless between runs one. Safe across the counter's wrap.
void WaitTicks(System& system, std::uint32_t ms, const std::function<void()>& between = {});

}  // namespace rxm
