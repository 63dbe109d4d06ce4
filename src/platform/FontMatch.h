// What fontconfig, the system's own font matching, draws a name or a generic family with.
#pragma once

#include <QString>

namespace rxm {

// The family fontconfig matches for pattern, in its syntax ("Times New Roman", "serif:lang=ja"); empty when
// fontconfig finds nothing, or, with coveredLanguage, when the face it finds does not cover that language (a
// generic alias that a configuration does not fill for it falls to a face of another script).
QString MatchedFamily(const char* pattern, const char* coveredLanguage = nullptr);

}  // namespace rxm
