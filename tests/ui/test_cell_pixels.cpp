// Cells' pixels where a cell is moved within its box: the quotation marks on paper, the hung punctuation on
// the screen and on paper.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <memory>
#include <string>

#include "EditorFixture.h"
#include "layout/Hanging.h"
#include "layout/PageMap.h"
#include "platform/Fonts.h"
#include "platform/PageFonts.h"
#include "platform/PaperSurface.h"
#include "platform/QtSurface.h"
#include "platform/VerticalFont.h"
#include "print/PaperPainter.h"
#include "print/PrintGeometry.h"
#include "render/PageMarks.h"
#include "render/PagePainter.h"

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

// The screen's page of a 4 x 3 grid in 16-pixel IPA Mincho, painted by the page painter without the glyph
// caches (a hung cell never comes from them), ruled lines off.
struct Screen {
  Screen() {
    ed->settings.bodyFont = FontSpec{"ＭＳ 明朝", 0x00000000, 12, 0};
    ed->settings.ketaSuu = 4;
    ed->settings.gyouSuu = 3;
    ed->settings.keiDisplay = false;
    ed->options.hangingPunctuation = true;
    fonts.Apply(*ed, ScreenSize{1920, 1080});
  }
  QImage Draw(const std::string& cells) {
    test::SetText(*ed, cells);
    LayoutPage(*ed);
    QImage img(ed->geometry.pageWidth + 40, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      QtSurface s(p, fonts.Body(), fonts.Vertical(), nullptr);
      PaintPage(*ed, s, {0, 0, img.width(), img.height()});
    }
    return img;
  }
  QRect Box(const PixelRect& r) const { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
  PageFonts fonts;
};

// The bounding box of the pixels where a and b differ.
QRect Difference(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

constexpr char kFour[] = "\x82\xa0\x82\xa0\x82\xa0\x82\xa0";  // あああ あ: one full line of the 4 x 3 grid
constexpr char kMaru[] = "\x81\x42";                                // 。
constexpr char kKagi[] = "\x81\x76";                                // 」

}  // namespace

class CellPixelsTest : public QObject {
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

  // A 。 or 。」 hung below a full line adds ink only in the lower half of the line's last cell, whose own
  // character stays as it was; the vertical 。 lies in the right half, where a writer puts it.
  void hungPunctuationOnTheScreen() {
    for (const std::string& hung : {std::string(kMaru), std::string(kMaru) + kKagi}) {
      Screen screen;
      const QImage without = screen.Draw(kFour);
      const QImage with = screen.Draw(kFour + hung);
      const QRect changed = Difference(without, with);
      const PixelRect last = RuledBox(*screen.ed, 0, 3);
      const QRect lowerHalf = screen.Box({last.left, last.top + (last.bottom - last.top) / 2, last.right, last.bottom});
      QVERIFY2(!changed.isEmpty(), "the hung cell is drawn");
      QVERIFY2(lowerHalf.contains(changed), qPrintable(QStringLiteral("drawn at %1,%2 %3x%4").arg(changed.x())
                                                           .arg(changed.y()).arg(changed.width()).arg(changed.height())));
      if (hung.size() == 2) QVERIFY2(changed.left() >= (last.left + last.right) / 2 - 1, "in the right half");
    }
    // With the option off the 。 opens the next line and the last cell is left alone.
    Screen off;
    off.ed->options.hangingPunctuation = false;
    const QImage without = off.Draw(kFour);
    const QImage with = off.Draw(std::string(kFour) + kMaru + "\x82\xa0");
    const QRect changed = Difference(without, with);
    QVERIFY(!changed.isEmpty());
    QVERIFY(!changed.intersects(off.Box(RuledBox(*off.ed, 0, 3))));
  }

  // On paper likewise: inside the lower half of the last cell (the canvas runs down the line along x).
  void hungPunctuationOnPaper() {
    for (const std::string& hung : {std::string(kMaru), std::string(kMaru) + kKagi}) {
      Paper paper;
      paper.ed->options.hangingPunctuation = true;
      const QImage without = paper.Draw(kFour);
      const QImage with = paper.Draw(kFour + hung);
      const QRect changed = Difference(without, with);
      const QRect cell = paper.Cell(0, 3);
      const QRect lowerHalf(QPoint(paper.g.ruleX[3] + (paper.g.ruleX[4] - paper.g.ruleX[3]) / 2, cell.top()),
                            cell.bottomRight());
      QVERIFY2(!changed.isEmpty(), "the hung cell is drawn");
      QVERIFY2(lowerHalf.contains(changed), qPrintable(QStringLiteral("drawn at %1,%2 %3x%4").arg(changed.x())
                                                           .arg(changed.y()).arg(changed.width()).arg(changed.height())));
    }
  }
};

QTEST_MAIN(CellPixelsTest)
#include "test_cell_pixels.moc"
