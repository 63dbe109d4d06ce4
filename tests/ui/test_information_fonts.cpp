// The information dialog's version tab: its Mincho and Times labels are drawn in serif faces, in a bold that
// shows, whatever fonts the system has.
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "MainWindowFixture.h"
#include "app/forms/Informat.h"

using namespace rxm;

namespace {

// Dark pixels of an image, the ink a text left on a light ground.
int Ink(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

// One character in the face family at 64 pixels, black on white.
QImage Glyph(const QString& family, const QString& text) {
  QFont f(family);
  f.setPixelSize(64);
  QImage image(120, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(image.rect(), Qt::AlignCenter, text);
  return image;
}

// Widths of the ink along a row.
int RowInk(const QImage& image, int y) {
  int n = 0;
  for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

int ColumnInk(const QImage& image, int x) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

// The ink's bounding box.
QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

// A Latin serif face: the stem of the capital T stands on a foot much wider than itself (monospaced sans
// faces put feet on I and l, never on T).
bool HasLatinSerifs(const QString& family) {
  const QImage i = Glyph(family, QStringLiteral("T"));
  const QRect box = InkBox(i);
  return !box.isEmpty() && RowInk(i, box.bottom()) >= 2 * RowInk(i, box.center().y());
}

// A Mincho face: the stroke of 一 ends in a scale (uroko) much taller than the stroke's middle.
bool HasMinchoScale(const QString& family) {
  const QImage i = Glyph(family, QString::fromUtf8("一"));
  const QRect box = InkBox(i);
  if (box.isEmpty()) return false;
  int end = 0;
  for (int x = box.left() + box.width() * 3 / 4; x <= box.right(); ++x) end = std::max(end, ColumnInk(i, x));
  return end * 10 >= ColumnInk(i, box.center().x()) * 18;
}

}  // namespace

class TestInformationFonts : public QObject, private test::MainWindowFixture<> {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { CloseWindow(); }

  // The shape tests themselves tell serif from sans, on the faces of this system that show it.
  void theShapeTestsTellSerifFromSans() {
    const struct {
      const char* family;
      bool japanese;  // told by its 一, or else by its T
      bool serif;
    } faces[] = {{"Nimbus Roman", false, true},    {"DejaVu Serif", false, true}, {"DejaVu Sans", false, false},
                 {"IPAGothic", true, false},       {"IPAMincho", true, true},     {"Noto Sans CJK JP", true, false},
                 {"Noto Serif CJK JP", true, true}};
    int tried = 0;
    for (const auto& f : faces) {
      const QString family = QString::fromLatin1(f.family);
      if (!QFontDatabase::hasFamily(family)) continue;
      ++tried;
      QVERIFY2((f.japanese ? HasMinchoScale(family) : HasLatinSerifs(family)) == f.serif, f.family);
    }
    if (tried == 0) QSKIP("none of the faces known to these tests is installed");
  }

  void theVersionTabIsSerifAndBold() {
    NewEditor();
    QVERIFY(NewWindow());
    TInformationDLG* info = main_->InformationDialog();
    info->Fill();
    const struct {
      const char* label;
      bool japanese;  // a Mincho face, or a Latin serif
    } rows[] = {{"ProgramLbl", true}, {"VersionLbl", false}, {"CopyrightLbl", false}};
    for (const auto& r : rows) {
      auto* label = info->findChild<QLabel*>(QString::fromLatin1(r.label));
      QVERIFY2(label, r.label);
      const QString family = QFontInfo(label->font()).family();
      QVERIFY2(r.japanese ? HasMinchoScale(family) : HasLatinSerifs(family),
               qPrintable(QStringLiteral("%1 is drawn in %2").arg(QLatin1String(r.label), family)));
      QVERIFY2(label->font().bold(), r.label);
      // The bold shows: the label leaves clearly more ink than it does in the regular weight.
      const int bold = Ink(label->grab().toImage());
      QFont regular = label->font();
      regular.setBold(false);
      label->setFont(regular);
      const int plain = Ink(label->grab().toImage());
      QVERIFY2(bold * 100 >= plain * 125, qPrintable(QStringLiteral("%1 in %2: %3 dark pixels bold, %4 regular")
                                                         .arg(QLatin1String(r.label), family)
                                                         .arg(bold)
                                                         .arg(plain)));
    }
  }
};

QTEST_MAIN(TestInformationFonts)
#include "test_information_fonts.moc"
