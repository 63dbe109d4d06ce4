/*
 * Checks how logical font names become installed Qt fonts and how a single character is shaped and
 * painted for vertical writing. Some tests compare only names and numbers; others paint one glyph
 * into a small off-screen image and judge the ink. In those, Render supplies a white image, the
 * glyph is drawn into a known cell by VerticalFont or by DrawHorizontal, and InkBox reads back
 * where it landed. Comparing the two drawings shows what the vertical path changed. The expected
 * names are IPA families, so these must be installed for the tests to pass.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <QtTest>

#include <hb.h>
#include <unicode/uchar.h>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/Fonts.h"
#include "platform/HbFace.h"
#include "platform/VerticalFont.h"

using namespace rxm;

namespace {

// The size is set in pixels, not points, so the expected advances and offsets do not depend on the
// screen's resolution.
QFont Family(const char* family, int pixels) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(pixels);
  return f;
}

// InkBox treats pure white as empty, so the fill must stay white. RGB32 keeps every pixel opaque,
// which lets a pixel be compared directly with qRgb.
QImage Render(const QSize& size, const std::function<void(QPainter&)>& draw) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  draw(p);
  return img;
}

// Bounding box of every pixel that is not white.
QRect InkBox(const QImage& img) {
  // Uniting with the null rectangle yields the other one, so the first ink pixel starts the box.
  // An all-white image returns an empty box. Faint antialiased pixels count as ink, hence the
  // one-pixel tolerances in the tests.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

// Mean absolute difference of the grey levels, 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
  // Reads b at a's coordinates and divides by a's area, so both images must have the same size and
  // must not be empty.
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / (a.width() * a.height());
}

// The horizontal glyph drawn as body text stands in its cell: left edge, baseline at the ascent.
void DrawHorizontal(QPainter& p, const VerticalFont& vf, char32_t ch, const QRectF& cell) {
  // Takes the glyph and the face from the same VerticalFont as the vertical drawing, so a
  // difference between two images comes from the vertical form or the turn and not from another
  // font. The ascent is rounded to put the baseline on a whole pixel.
  QGlyphRun run;
  run.setRawFont(vf.Face());
  run.setGlyphIndexes({vf.Shape(ch).horizontalGlyph});
  run.setPositions({QPointF(0, 0)});
  p.setPen(Qt::black);
  p.drawGlyphRun(QPointF(cell.left(), cell.top() + std::round(vf.Face().ascent())), run);
}

}  // namespace

class TestVerticalFont : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // QtTest pairs a slot with the one of the same name ending in _data and runs it once for each
  // row added here.
  void logicalNamesMapToInstalledFamilies_data() {
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("family");
    QTest::newRow("FixedSys") << "FixedSys"
                              << "IPAGothic";
    QTest::newRow("System") << "System"
                            << "IPAGothic";
    QTest::newRow("MS Mincho") << "ＭＳ 明朝"
                               << "IPAMincho";
    QTest::newRow("MS Gothic") << "ＭＳ ゴシック"
                               << "IPAGothic";
    QTest::newRow("MS P Mincho") << "ＭＳ Ｐ明朝"
                                 << "IPAPMincho";
    QTest::newRow("MS P Gothic") << "ＭＳ Ｐゴシック"
                                 << "IPAPGothic";
    QTest::newRow("installed family") << "IPAexMincho"
                                      << "IPAexMincho";
    // A name that is neither mapped nor installed must still end at a Japanese family.
    QTest::newRow("unknown family") << "ＨＧ行書体"
                                    << "IPAGothic";
  }
  void logicalNamesMapToInstalledFamilies() {
    QFETCH(QString, logical);
    QFETCH(QString, family);
    const QFont f = BodyQFont(FontSpec{logical.toStdString(), 0, 14, 0});
    // QFontInfo reports the family that was really matched, while QFont itself would only repeat
    // the request.
    QCOMPARE(QFontInfo(f).family(), family);
    QCOMPARE(f.families().last(), QStringLiteral("IPAGothic"));  // Japanese never falls to a Latin font
  }

  void fixedSysIsFixedPitchJapanese() {
    const QFont f = BodyQFont(FontSpec{"FixedSys", 0, 12, 0});  // 16 pixels: halves are whole pixels
    const QFontMetrics fm(f);
    const int full = fm.horizontalAdvance(QString::fromUtf8("あ"));
    // At 16 pixels a full-width character advances 16 and a half-width one 8, so doubling the half
    // gives the full width without a rounding error.
    for (const char* half : {"i", "W", "ｱ", "."}) QCOMPARE(fm.horizontalAdvance(QString::fromUtf8(half)) * 2, full);
    QCOMPARE(fm.horizontalAdvance(QString::fromUtf8("漢")), full);
  }

  void sizesAndStyles() {
    // The values fit 96 dots per inch: 14 x 96 / 72 is 18.67 and gives 19, while 10 x 96 / 72 is
    // 13.33 and gives 13.
    QCOMPARE(PointsToPixels(14), 19);
    QCOMPARE(PointsToPixels(10), 13);
    QCOMPARE(PointsToPixels(0), 1);  // a damaged record must not give Qt a font of no size
    // The last field holds style bits: 0x0F turns on all four styles, and 0x04 in the second font
    // turns on underline alone.
    const QFont f = BodyQFont(FontSpec{"ＭＳ 明朝", 0x123456, 14, 0x0F});
    QCOMPARE(f.pixelSize(), 19);
    QVERIFY(f.bold() && f.italic() && f.underline() && f.strikeOut());
    const QFont plain = BodyQFont(FontSpec{"ＭＳ 明朝", 0, 14, 0x04});
    QVERIFY(!plain.bold() && !plain.italic() && plain.underline() && !plain.strikeOut());
  }

  void cellIsTheFullWidthCharacter() {
    const QFont f = BodyQFont(FontSpec{"FixedSys", 0, 14, 0});
    const QFontMetrics fm(f);
    QCOMPARE(MeasureFontWidth(f), static_cast<std::int16_t>(fm.horizontalAdvance(QString::fromUtf8("あ"))));
    QCOMPARE(MeasureFontWidth(f), static_cast<std::int16_t>(19));
    QCOMPARE(MeasureFontHeight(f), static_cast<std::int16_t>(fm.height()));
    // In a proportional font kana are narrow, but the cell still holds a full-width ideograph.
    const QFont p = BodyQFont(FontSpec{"ＭＳ Ｐゴシック", 0, 14, 0});
    QCOMPARE(MeasureFontWidth(p), static_cast<std::int16_t>(19));
    // A Latin family's wide glyphs do not widen the cell.
    const QFont latin = BodyQFont(FontSpec{"DejaVu Sans", 0, 14, 0});
    // Shows first that this font does have glyphs wider than 19 pixels; otherwise the next
    // comparison would prove nothing about ignoring them.
    QVERIFY(QFontMetrics(latin).maxWidth() > 19);
    QCOMPARE(MeasureFontWidth(latin), static_cast<std::int16_t>(19));
  }

  void glyphBoxIsTheBodyCell() {
    const QFont f = BodyQFont(FontSpec{"ＭＳ 明朝", 0, 14, 0});
    const VerticalFont vf(f);
    QVERIFY(vf.IsValid());
    QCOMPARE(vf.Face().familyName(), QStringLiteral("IPAMincho"));
    // The vertical glyph box must agree with the measured body cell, or a glyph placed by one and
    // a grid laid out by the other would drift apart.
    QCOMPARE(vf.VertGlyphWidth(), MeasureFontWidth(f));
    QCOMPARE(vf.VertGlyphHeight(), MeasureFontHeight(f));
  }

  void verticalFormsAreSubstituted_data() {
    QTest::addColumn<QString>("family");
    for (const char* family : {"IPAMincho", "IPAGothic"}) QTest::newRow(family) << family;
  }
  void verticalFormsAreSubstituted() {
    QFETCH(QString, family);
    const VerticalFont vf(Family(family.toLatin1().constData(), 32));
    QVERIFY(vf.IsValid());
    // Confirms that the wanted face was loaded, since a substitute font could have other vertical
    // forms.
    QCOMPARE(vf.Face().familyName(), family);
    for (char32_t ch : std::u32string_view(U"、。「」ーぁっ（）")) {
      const VerticalGlyph g = vf.Shape(ch);
      QVERIFY2(g.substituted, qPrintable(QString::number(ch, 16)));
      // Glyph 0 is the font's missing-glyph shape, so a character the font lacks cannot pass as
      // substituted.
      QVERIFY(g.horizontalGlyph != 0 && g.glyph != g.horizontalGlyph);
      QCOMPARE(g.turn, GlyphTurn::Upright);
      QCOMPARE(g.advance, 32.0);      // one em down the line
      // Half of the 32-pixel width, taken to the left: 32 / 2 = 16.
      QCOMPARE(g.offset.x(), -16.0);  // a full-width glyph centred on the pen
    }
  }

  // IPAex has no vertical form for these; the decision follows Vertical_Orientation.
  void fallbackFollowsOrientation_data() {
    QTest::addColumn<uint>("ch");
    QTest::addColumn<int>("orientation");
    QTest::newRow("parallel U+2225") << uint(U'∥') << int(U_VO_ROTATED);
    QTest::newRow("fullwidth minus U+FF0D") << uint(U'－') << int(U_VO_ROTATED);
    QTest::newRow("left single quote U+2018") << uint(U'‘') << int(U_VO_ROTATED);
    QTest::newRow("ideograph") << uint(U'漢') << int(U_VO_UPRIGHT);
  }
  void fallbackFollowsOrientation() {
    QFETCH(uint, ch);
    QFETCH(int, orientation);
    const VerticalFont vf(Family("IPAexMincho", 32));
    QVERIFY(vf.IsValid());
    const int vo = u_getIntPropertyValue(static_cast<UChar32>(ch), UCHAR_VERTICAL_ORIENTATION);
    // The orientation read from ICU is checked against the row first, so a change in the Unicode
    // data shows up here and is not mistaken for a wrong turn below.
    QCOMPARE(vo, orientation);
    const VerticalGlyph g = vf.Shape(ch);
    QVERIFY(!g.substituted);
    QCOMPARE(g.glyph, g.horizontalGlyph);
    const bool rotated = vo == U_VO_ROTATED || vo == U_VO_TRANSFORMED_ROTATED;
    QCOMPARE(g.turn, rotated ? GlyphTurn::Clockwise : GlyphTurn::Upright);
  }

  void verticalBracketDiffersFromHorizontal() {
    const VerticalFont vf(Family("IPAMincho", 32));
    // The cell covers pixels 4 to 35 of a 40-pixel image. The margin of 4 on each side is what
    // makes ink outside the cell visible to the contains check.
    const QRectF cell(4, 4, 32, 32);
    const QImage vertical = Render({40, 40}, [&](QPainter& p) { vf.Draw(p, cell, U'「', Qt::black); });
    const QImage horizontal = Render({40, 40}, [&](QPainter& p) { DrawHorizontal(p, vf, U'「', cell); });
    const QRect v = InkBox(vertical), h = InkBox(horizontal);
    QVERIFY(!v.isEmpty() && !h.isEmpty());
    QVERIFY(vertical != horizontal);
    QVERIFY(cell.toRect().contains(v));
    // The tall 「 becomes the wide ﹁, which sits low in its cell, next to the text it opens.
    QVERIFY(h.height() > h.width());
    QVERIFY(v.width() > v.height());
    // The cell's centre is at 4 + 16 = 20, so the ink's centre must lie below that.
    QVERIFY(v.center().y() > cell.center().y());
  }

  void rotatedFallbackLiesInTheCell() {
    const VerticalFont vf(Family("IPAexMincho", 32));  // its line box is taller than its em
    const QRectF cell(4, 4, vf.VertGlyphWidth(), vf.VertGlyphHeight());
    // Adds the 4-pixel margin on both sides, as the cell starts at (4, 4).
    const QSize size(vf.VertGlyphWidth() + 8, vf.VertGlyphHeight() + 8);
    const QImage turned = Render(size, [&](QPainter& p) { vf.Draw(p, cell, U'∥', Qt::black); });
    const QImage upright = Render(size, [&](QPainter& p) { DrawHorizontal(p, vf, U'∥', cell); });
    const QRect t = InkBox(turned), u = InkBox(upright);
    QVERIFY(u.height() > u.width());  // the slanted, narrow glyph stands tall
    // A quarter turn swaps width and height, so each side is compared with the other one. One
    // pixel of slack allows for antialiased edges.
    QVERIFY(qAbs(t.width() - u.height()) <= 1 && qAbs(t.height() - u.width()) <= 1);  // turned, it lies
    QVERIFY(cell.toRect().contains(t));
  }

  void sidewaysIsUprightTurnedClockwise() {
    const VerticalFont vf(Family("IPAGothic", 32));
    const QRectF box(8, 8, 32, 32);
    const QImage sideways = Render({48, 48}, [&](QPainter& p) { vf.DrawSideways(p, box, U'A', Qt::black); });
    const QImage upright = Render({48, 48}, [&](QPainter& p) { DrawHorizontal(p, vf, U'A', box); });
    // In Qt's coordinates y grows downwards, so a rotation by 90 degrees is clockwise. Turning the
    // finished upright image gives a reference that does not depend on DrawSideways.
    const QImage turned = upright.transformed(QTransform().rotate(90));
    const QRect s = InkBox(sideways), t = InkBox(turned);
    QVERIFY(!s.isEmpty());
    QVERIFY(sideways != upright);
    QVERIFY(QRectF(box).toRect().contains(s));
    QVERIFY2(
        qAbs(s.width() - t.width()) <= 1 && qAbs(s.height() - t.height()) <= 1,
        qPrintable(QStringLiteral("%1x%2 vs %3x%4").arg(s.width()).arg(s.height()).arg(t.width()).arg(t.height())));
    // The same picture: the ink of both, laid on each other, differs only by antialiasing.
    const QSize common = s.size().boundedTo(t.size());
    // Both crops start at their own ink's top left corner and share the smaller size, because the
    // two boxes may differ by a pixel and MeanDifference needs equal sizes.
    const double diff =
        MeanDifference(sideways.copy(QRect(s.topLeft(), common)), turned.copy(QRect(t.topLeft(), common)));
    QVERIFY2(diff < 10.0, qPrintable(QString::number(diff)));
  }

  // HarfBuzz shapes with the very face Qt draws: whichever file it reads, its tables are Qt's, byte for byte.
  void harfBuzzReadsTheFaceQtDraws_data() {
    QTest::addColumn<QString>("family");
    for (const char* family : {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho", "IPAexGothic"})
      QTest::newRow(family) << QString::fromLatin1(family);
  }
  void harfBuzzReadsTheFaceQtDraws() {
    QFETCH(QString, family);
    QFont font(family);
    font.setPixelSize(19);
    // Asking for the Japanese writing system selects the face used for Japanese text. The family
    // check below then rules out a substitute.
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), family);
    // The smart pointers give back the HarfBuzz references on every exit, including the early
    // return of a failed check. Each blob is released before the face it came from.
    const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(CreateHbFace(raw), hb_face_destroy);
    for (const char* tag : {"head", "maxp", "cmap", "GSUB", "vmtx"}) {
      const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
          hb_face_reference_table(face.get(), hb_tag_from_string(tag, 4)), hb_blob_destroy);
      unsigned length = 0;
      const char* data = hb_blob_get_data(blob.get(), &length);
      QVERIFY2(QByteArray(data, static_cast<qsizetype>(length)) == raw.fontTable(tag), tag);
    }
  }
};

// The test class is defined in this source file, so the moc output must be included after it; the
// meta-object in there is how QtTest finds the slots.
QTEST_MAIN(TestVerticalFont)
#include "test_vertical_font.moc"
