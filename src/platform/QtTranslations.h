// Qt's own words (file, font, print and page set-up dialogs, standard buttons) in Japanese, as every other
// word of the program is.
#pragma once

class QCoreApplication;

namespace rxm {

// Installs Qt's Japanese translations into app, whatever the locale; false when they are not installed.
bool InstallJapaneseTranslations(QCoreApplication& app);

}  // namespace rxm
