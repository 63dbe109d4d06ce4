#include <QFontDatabase>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

#include "MainWindowFixture.h"
#include "platform/QtMessageBox.h"

using namespace rxm;
using rxm::test::OnModal;

namespace {

// True when some installed family has a glyph for c.
bool Installed(char32_t c) {
  for (const QString& family : QFontDatabase::families())
    if (QRawFont::fromFont(QFont(family)).supportsCharacter(static_cast<uint>(c))) return true;
  return false;
}

// How many glyphs of the label's text are drawn as empty boxes (glyph 0 of the font that drew them).
int EmptyBoxes(const QLabel& label) {
  QTextLayout layout(label.text(), label.font());
  layout.beginLayout();
  while (layout.createLine().isValid()) {
  }
  layout.endLayout();
  int empty = 0;
  for (const QGlyphRun& run : layout.glyphRuns())
    for (const quint32 g : run.glyphIndexes()) empty += g == 0 ? 1 : 0;
  return empty;
}

}  // namespace

// The notice of characters that became 〓 names each with its code point and draws it with a font that has
// it, where one is installed: Qt falls back over the installed families for what the box's font lacks.
class TestNoticeFonts : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void namedCharactersAreDrawnWhereAFontHasThem() {
    const char text[] = "次の文字はシフトJISにないため、「〓」に置き換えました。\r\r𠮷 U+20BB7　😀 U+1F600";
    for (const char32_t c : {U'\U00020BB7', U'\U0001F600'})
      if (!Installed(c)) QSKIP("no installed font has every named character");
    int empty = -1;
    OnModal([&](QDialog* d) {
      auto* box = qobject_cast<QMessageBox*>(d);
      QVERIFY(box);
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label);
      QVERIFY(label->text().contains(QString::fromUtf8("𠮷 U+20BB7")));
      empty = EmptyBoxes(*label);
      box->accept();
    });
    ShowMessageBox(nullptr, text, BoxStyle::Information);
    QCOMPARE(empty, 0);
  }
};

QTEST_MAIN(TestNoticeFonts)
#include "test_notice_fonts.moc"
