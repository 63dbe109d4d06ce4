// The one event pump of the loops that poll while they run: the events waiting are handled under a policy.
#pragma once

#include "core/System.h"

namespace rxm {

// The property that marks a window, and every widget in it, as the one place input may go while printing.
inline constexpr char kPrintPumpPassProperty[] = "rxmPrintPumpPasses";

// Handles the events that are waiting, with the input policy drops kept from every widget.
PumpReport PumpEvents(PumpPolicy policy);

}  // namespace rxm
