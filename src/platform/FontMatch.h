// What fontconfig, the system's own font matching, draws a name or a generic family with.
#pragma once

#include <QString>

namespace rxm {

// The family fontconfig matches for pattern, in its syntax ("Times New Roman", "serif:lang=ja"); empty when
// fontconfig finds nothing.
QString MatchedFamily(const char* pattern);

}  // namespace rxm
