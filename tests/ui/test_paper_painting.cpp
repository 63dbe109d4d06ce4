// The paper painter's pixels: a manuscript page drawn through the print job's surface on an image.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <memory>
#include <string>

#include "EditorFixture.h"
#include "platform/Fonts.h"
#include "platform/PaperSurface.h"
#include "platform/VerticalFont.h"
#include "print/PaperPainter.h"
#include "print/PrintGeometry.h"

using namespace rxm;

namespace {

// A small sheet with a 4 x 3 grid, drawn as the print job draws it but without the quarter turn: the image
// is the canvas, x down the line, y across the lines.
struct Paper {
  Paper() {
    ed->settings.bodyFont = FontSpec{"ＭＳ 明朝", 0x00000000, 12, 0};
    ed->settings.ketaSuu = 4;
    ed->settings.gyouSuu = 3;
    g = ComputePrintGeometry({600, 500, 0, 0, 600, 500}, 4, 3);
  }
  QImage Draw(const std::string& cells) {
    test::LoadFirstPage(*ed, cells);
    QImage img(600, 500, QImage::Format_RGB32);
    img.fill(Qt::white);
    QFont face = BodyQFont(ed->settings.bodyFont);
    face.setPixelSize(g.fontHeight);
    VerticalFont vertical(face);
    {
      QPainter p(&img);
      PaperSurface s(p, vertical, face, g.fontHeight);
      PrintPage(*ed, g, {.ruledLines = false, .pageNumbers = false}, s);
      s.Flush();
    }
    return img;
  }
  // Cell k of line j less a tenth of its side at each rule: ink that comes closer reads as lying on the rule
  // once printed with its pen width.
  QRect Cell(int j, int k) const {
    const int mx = (g.ruleX[k + 1] - g.ruleX[k]) / 10, my = (g.ruleY[j + 1] - g.ruleY[j]) / 10;
    return QRect(QPoint(g.ruleX[k] + mx, g.ruleY[j] + my), QPoint(g.ruleX[k + 1] - mx, g.ruleY[j + 1] - my));
  }
  // The bounding box of the dark pixels.
  static QRect InkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
    return box;
  }

  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
  PrintGeometry g;
};

}  // namespace

class PaperPaintingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each corrected quotation mark lands in its own cell, clear of the rules, under both correction types.
  void quotationMarksStayBetweenTheRules() {
    for (int type : {1, 2}) {
      for (const char* mark : {"\x81\x65", "\x81\x66", "\x81\x67", "\x81\x68"}) {
        Paper paper;
        paper.ed->settings.quotationType = static_cast<std::uint8_t>(type);
        const QImage img = paper.Draw(std::string("\x81\x40") + mark);  // the full-width space, then the mark
        const QRect ink = Paper::InkBox(img);
        const QString what = QStringLiteral("type %1, mark %2").arg(type).arg(QByteArray(mark).toHex().constData());
        QVERIFY2(ink.width() > 2 && ink.height() > 2, qPrintable(what));
        QVERIFY2(paper.Cell(0, 1).contains(ink), qPrintable(what + QStringLiteral(" leaves its cell: %1,%2 %3x%4")
                                                                       .arg(ink.x()).arg(ink.y())
                                                                       .arg(ink.width()).arg(ink.height())));
      }
    }
  }
};

QTEST_MAIN(PaperPaintingTest)
#include "test_paper_painting.moc"
