/*
 * Asks fontconfig which installed faces can serve Japanese text. One function walks from the
 * pattern for a style to the bare language pattern and takes the first that yields a family; the
 * other looks for a family by name.
 */
#include "platform/JapaneseFaces.h"

#include <QByteArray>

#include <fontconfig/fontconfig.h>

#include <initializer_list>

#include "platform/FontMatch.h"

namespace rxm {
namespace {

// The first of the patterns that gives a Japanese face.
QString FirstJapanese(std::initializer_list<const char*> patterns) {
  for (const char* p : patterns) {
    QString family = MatchedFamily(p, "ja");
    if (!family.isEmpty()) return family;
  }
  return {};
}

}  // namespace

QString JapaneseFamily(JapaneseStyle style) {
  switch (style) {
    case JapaneseStyle::Mincho: return FirstJapanese({"serif:lang=ja", "lang=ja"});
    case JapaneseStyle::Gothic: return FirstJapanese({"sans-serif:lang=ja", "lang=ja"});
    // Leaves the switch for the monospace list below, whose second choice is the sans-serif
    // pattern that Gothic starts with.
    case JapaneseStyle::FixedGothic: break;
  }
  return FirstJapanese({"monospace:lang=ja", "sans-serif:lang=ja", "lang=ja"});
}

bool FamilyInstalled(const QString& family) {
  const QByteArray name = family.toUtf8();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  // A listing returns only fonts that carry the family, where a match would substitute the nearest
  // one. The null config means fontconfig's current configuration.
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool found = fonts && fonts->nfont > 0;
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace rxm
