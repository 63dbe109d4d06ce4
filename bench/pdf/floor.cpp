// The floor of rxmwin --pdf: a bare QPdfWriter program drawing the manuscript's glyphs as one run per line
// and its grid, on the same sheet with the same cells, face and size, with none of the editor: lines of
// the text cut at 20 cells (a half-width character half a cell), 20 lines a page. Usage: bench_pdf_floor TEXT.utf8
// OUT.pdf [FAMILY] (the face rxmwin draws with: IPAGothic unless named)
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <unordered_map>

#include "platform/VerticalFont.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: bench_pdf_floor TEXT.utf8 OUT.pdf [FAMILY]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly)) return 1;
  const QList<uint> text = QString::fromUtf8(in.readAll()).toUcs4();

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setResolution(1200);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
  // The cells of rxmwin's A4 sheet: 20 lines of 20 cells, the characters half a cell.
  constexpr double kPoint = 1200.0 / 72;
  constexpr int kCells = 20, kLines = 20;
  const double right = 821.94 * kPoint, top = (595 - 581.5) * kPoint;
  const double pitch = 40.08 * kPoint, cell = 27.05 * kPoint;
  const int h = static_cast<int>(13.5 * kPoint);
  QFont font(argc == 4 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("IPAGothic"));
  font.setPixelSize(h);
  const rxm::VerticalFont vertical(font);
  rxm::LineShapes shapes(vertical);
  QPainter p(&writer);
  QPen pen(Qt::black, std::max(1, h / 24));
  pen.setCapStyle(Qt::FlatCap);
  qsizetype at = 0;
  bool first = true;
  while (at < text.size()) {
    if (!first) writer.newPage();
    first = false;
    p.setPen(pen);
    for (int n = 0; n <= kLines; ++n) p.drawLine(QPointF(right - n * pitch, top), QPointF(right - n * pitch, top + kCells * cell));
    for (int n = 0; n <= kCells; ++n) p.drawLine(QPointF(right, top + n * cell), QPointF(right - kLines * pitch, top + n * cell));
    for (int line = 0; line < kLines && at < text.size(); ++line) {
      QList<quint32> glyphs;
      QList<QPointF> positions;
      for (double k = 0; at < text.size();) {
        const char32_t ch = text[at];
        const bool half = ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F);
        if (k + (half ? 0.5 : 1) > kCells) break;
        ++at;
        if (ch == U'\n') break;
        const double place = k;
        k += half ? 0.5 : 1;
        if (ch == U'\r' || ch == U' ' || ch == U'\u3000') continue;
        const rxm::VerticalGlyph& g = shapes.Of(ch, half);
        // The glyph upright on the sheet, centred across its line, at its place in the line.
        const QRectF box(right - (line + 1) * pitch + (pitch - h) / 2, top + place * cell + (cell - h) / 2, h, h);
        glyphs.push_back(g.glyph);
        positions.push_back(vertical.UprightOrigin(box, g));
      }
      QGlyphRun run;
      run.setRawFont(vertical.Face());
      run.setGlyphIndexes(glyphs);
      run.setPositions(positions);
      p.drawGlyphRun(QPointF(0, 0), run);
    }
  }
  return p.end() ? 0 : 1;
}
