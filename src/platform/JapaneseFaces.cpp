#include "platform/JapaneseFaces.h"

#include <QByteArray>

#include <fontconfig/fontconfig.h>

#include <initializer_list>

namespace rxm {
namespace {

// The family of the best match for pattern (a fontconfig name such as "serif:lang=ja"), when that face covers
// Japanese: a generic alias a configuration does not fill for ja falls to a Latin face, which is no answer.
QString MatchJapanese(const char* pattern) {
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!want) return {};
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, want, &result);
  QString family;
  FcLangSet* langs = nullptr;
  FcChar8* name = nullptr;
  if (match && FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual &&
      FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
    family = QString::fromUtf8(reinterpret_cast<const char*>(name));
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(want);
  return family;
}

// The first of the patterns that gives a Japanese face.
QString FirstJapanese(std::initializer_list<const char*> patterns) {
  for (const char* p : patterns) {
    QString family = MatchJapanese(p);
    if (!family.isEmpty()) return family;
  }
  return {};
}

}  // namespace

QString JapaneseFamily(JapaneseStyle style) {
  switch (style) {
    case JapaneseStyle::Mincho: return FirstJapanese({"serif:lang=ja", "lang=ja"});
    case JapaneseStyle::Gothic: return FirstJapanese({"sans-serif:lang=ja", "lang=ja"});
    case JapaneseStyle::FixedGothic: break;
  }
  return FirstJapanese({"monospace:lang=ja", "sans-serif:lang=ja", "lang=ja"});
}

bool FamilyInstalled(const QString& family) {
  const QByteArray name = family.toUtf8();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace rxm
