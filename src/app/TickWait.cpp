/*
 * Busy-waits on unsigned tick differences: from 0xFFFFFFF0 to 0x10 still counts as 32 ms.
 */
#include "app/TickWait.h"

namespace rxm {

void WaitTicks(System& system, std::uint32_t ms, const std::function<void()>& between) {
  const std::uint32_t start = system.TickCount();
  while (system.TickCount() - start < ms) {
    if (between) between();
  }
}

}  // namespace rxm
