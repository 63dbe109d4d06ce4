#include "app/forms/Farewell.h"

namespace rxm {

// Filled in by the farewell window itself.
void ShowFarewell(std::string_view) {}

}  // namespace rxm
