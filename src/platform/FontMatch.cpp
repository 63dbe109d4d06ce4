#include "platform/FontMatch.h"

#include <fontconfig/fontconfig.h>

namespace rxm {

QString MatchedFamily(const char* pattern) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!p) return {};
  // The same substitutions every program's text goes through: aliases, metric twins, generic families.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, p, &result);
  QString family;
  FcChar8* name = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    family = QString::fromUtf8(reinterpret_cast<const char*>(name));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(p);
  return family;
}

}  // namespace rxm
