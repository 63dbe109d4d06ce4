#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include "platform/QtTranslations.h"

// Qt's own dialogs speak Japanese whatever the locale, as the rest of the program does.
class TestTranslations : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void qtsOwnWordsAreJapaneseInAnyLocale() {
    QLocale::setDefault(QLocale::c());
    const QString english = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(english, QStringLiteral("Cancel"));
    QVERIFY(rxm::InstallJapaneseTranslations(*QCoreApplication::instance()));
    const QStringList words = {QCoreApplication::translate("QPlatformTheme", "Cancel"),
                               QCoreApplication::translate("QFileDialog", "&Open"),
                               QCoreApplication::translate("QFileDialog", "File &name:")};
    for (const QString& w : words) {
      bool japanese = false;
      for (const QChar c : w) japanese = japanese || c.unicode() >= 0x3000;
      QVERIFY2(japanese, qPrintable(w));
    }
    // A standard button made now carries the translated text.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), words[0]);
  }
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
