// A desktop whose only Japanese fonts are Noto CJK: fontconfig's own configuration with no font folder but
// Noto CJK's, set before the application starts. The settings' names must reach Noto faces and the page's
// vertical font must give the vertical forms.
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "TestShell.h"
#include "EditorFixture.h"
#include "platform/Fonts.h"
#include "platform/PageFonts.h"

using namespace rxm;

namespace {

constexpr char kNotoFolder[] = "/usr/share/fonts/opentype/noto";

}  // namespace

class TestNotoFonts : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY2(QFile::exists(QString::fromLatin1(kNotoFolder) + QStringLiteral("/NotoSerifCJK-Regular.ttc")),
             "Noto CJK is missing (package fonts-noto-cjk)");
  }

  void namesReachNotoFaces_data() {
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("family");
    QTest::newRow("FixedSys") << "FixedSys"
                              << "Noto Sans Mono CJK JP";
    QTest::newRow("System") << "System"
                            << "Noto Sans Mono CJK JP";
    QTest::newRow("MS Mincho") << "ＭＳ 明朝"
                               << "Noto Serif CJK JP";
    QTest::newRow("MS Gothic") << "ＭＳ ゴシック"
                               << "Noto Sans Mono CJK JP";
    QTest::newRow("MS P Mincho") << "ＭＳ Ｐ明朝"
                                 << "Noto Serif CJK JP";
    QTest::newRow("MS P Gothic") << "ＭＳ Ｐゴシック"
                                 << "Noto Sans CJK JP";
    QTest::newRow("unknown family") << "ＨＧ行書体"
                                    << "Noto Sans Mono CJK JP";
  }
  void namesReachNotoFaces() {
    QFETCH(QString, logical);
    QFETCH(QString, family);
    const QFont f = BodyQFont(FontSpec{logical.toStdString(), 0, 14, 0});
    QCOMPARE(QFontInfo(f).family(), family);
    for (const QString& asked : f.families()) QVERIFY2(!asked.startsWith(QLatin1String("IPA")), qPrintable(asked));
  }

  void fixedSysStaysFixedPitch() {
    const QFontMetrics fm(BodyQFont(FontSpec{"FixedSys", 0, 12, 0}));
    const int full = fm.horizontalAdvance(QString::fromUtf8("あ"));
    for (const char* half : {"i", "W", "ｱ", "."}) QCOMPARE(fm.horizontalAdvance(QString::fromUtf8(half)) * 2, full);
  }

  // The page's fonts, as the main window makes them from the settings, in both kinds of face.
  void pageGivesVerticalForms_data() {
    QTest::addColumn<QString>("logical");
    QTest::newRow("MS Mincho") << "ＭＳ 明朝";
    QTest::newRow("MS Gothic") << "ＭＳ ゴシック";
  }
  void pageGivesVerticalForms() {
    QFETCH(QString, logical);
    test::TestShell shell;
    const std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
    ed->settings.bodyFont = FontSpec{logical.toStdString(), 0, 12, 0};
    PageFonts fonts;
    QVERIFY(fonts.Apply(*ed, ScreenSize{1920, 1080}));
    const VerticalFont& vf = *fonts.Vertical();
    QVERIFY2(vf.Face().familyName().startsWith(QLatin1String("Noto ")), qPrintable(vf.Face().familyName()));
    // HarfBuzz reads the face of the collection Qt draws with: the same ordinary glyphs.
    const QRawFont drawn = QRawFont::fromFont(fonts.Body());
    for (char32_t ch : std::u32string_view(U"、。「」ー")) {
      const VerticalGlyph g = vf.Shape(ch);
      const QString s = QString::fromUcs4(&ch, 1);
      QCOMPARE(g.horizontalGlyph, drawn.glyphIndexesForString(s).value(0));
      QVERIFY2(g.substituted && g.glyph != g.horizontalGlyph, qPrintable(s));
      QCOMPARE(g.turn, GlyphTurn::Upright);
    }
  }
};

int main(int argc, char** argv) {
  // Fontconfig reads its configuration once, when first used: the sandbox must be in place before Qt starts.
  QTemporaryDir dir;
  const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
  QFile file(conf);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                            "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                 .arg(QString::fromLatin1(kNotoFolder), dir.filePath(QStringLiteral("cache")))
                 .toUtf8());
  file.close();
  qputenv("FONTCONFIG_FILE", conf.toUtf8());
  QApplication app(argc, argv);
  TestNotoFonts test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_noto_fonts.moc"
