/*
 * Parses the pattern, completes it with the configuration's substitutions and the defaults, and
 * copies the first family name out of the best match; a failure on the way leaves the result
 * empty.
 */
#include "platform/FontMatch.h"

#include <fontconfig/fontconfig.h>

namespace rxm {

QString MatchedFamily(const char* pattern, const char* coveredLanguage) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!p) return {};
  // The same substitutions every program's text goes through: aliases, metric twins, generic families.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, p, &result);
  QString family;
  FcLangSet* langs = nullptr;
  FcChar8* name = nullptr;
  // Only FcLangEqual passes: a face that has the language just for another territory is refused.
  const bool covers =
      !coveredLanguage || (match && FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(coveredLanguage)) == FcLangEqual);
  if (match && covers && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
    family = QString::fromUtf8(reinterpret_cast<const char*>(name));
  // langs and name point into match, so it is destroyed only after family holds its own copy.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(p);
  return family;
}

}  // namespace rxm
