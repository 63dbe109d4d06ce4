#include "settings/QuotationType.h"

namespace rxm {

void DetectQuotationType(Editor&) {}  // filled in with the options dialog

}  // namespace rxm
