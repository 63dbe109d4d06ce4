// The Japanese faces present, as fontconfig matches them for the language ja.
#pragma once

#include <QString>

namespace rxm {

// The kinds of face the program's logical font names stand for.
enum class JapaneseStyle {
  Mincho,      // serif
  Gothic,      // sans-serif
  FixedGothic  // sans-serif with half-width characters exactly half a cell (monospace when there is one)
};

// The family fontconfig matches for Japanese text of this style; empty when no face present covers Japanese.
QString JapaneseFamily(JapaneseStyle style);

// Whether a face of exactly this family is installed.
bool FamilyInstalled(const QString& family);

}  // namespace rxm
