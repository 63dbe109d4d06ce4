// The body text's glyph ids: finding them for a whole text (the font warm-up) against a bare character-map
// lookup of the same characters, a full page painted with and without them against one glyph run of
// the same glyphs, and the status row's three texts the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "OffscreenMainWindow.h"
#include "TestShell.h"
#include "core/Cp932.h"
#include "core/TextBuffer.h"
#include "platform/BodyGlyphs.h"
#include "platform/GlyphWarmSurface.h"
#include "platform/PageFonts.h"
#include "platform/QtGlyphCaches.h"
#include "platform/QtSurface.h"
#include "render/GlyphCaches.h"
#include "render/PagePainter.h"

namespace {

// The double-byte codes of the reference text (RXM_BENCH_CORPUS, code page 932), repeated to about 2 MB.
std::string FullWidthCells() {
  // RXM_BENCH_CORPUS overrides the default path. A file that cannot be opened gives an empty
  // string, as does one without double-byte characters.
  const QByteArray path = qgetenv("RXM_BENCH_CORPUS");
  QFile f(path.isEmpty() ? QStringLiteral("/tmp/rxm-corpus/ref.sjis.txt") : QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  std::string once;
  // The bound keeps bytes[i + 1] inside the array, so a lead byte at the very end is dropped. The
  // extra ++i steps over the trail byte, which can itself lie in the lead-byte range. With the
  // bytes 41 82 A0 0D, 41 is skipped, 82 A0 is kept, and the loop ends at i = 3.
  for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
    if (!rxm::IsLeadByte(static_cast<std::uint8_t>(bytes[i]))) continue;
    once += bytes[i];
    once += bytes[i + 1];
    ++i;
  }
  // Whole copies are appended, so the result passes 2,000,000 bytes by less than one copy and
  // stays a sequence of two-byte cells. The test for an empty string keeps the loop from running
  // for ever.
  std::string cells;
  while (!once.empty() && cells.size() < 2000000) cells += once;
  return cells;
}

struct Page {
  Page() {
    // The order matters: Apply is given the font chosen here, and the cache build and the image
    // size below use the fonts and the geometry as they stand after it.
    ed->settings.bodyFont = rxm::FontSpec{"FixedSys", 0, 14, 0};
    fonts.Apply(*ed, rxm::ScreenSize{1920, 1080});
    rxm::test::SetText(*ed, FullWidthCells());
    caches.Build(*ed, fonts.Body(), *fonts.Vertical(), 1);
    const rxm::PageGeometry& g = ed->geometry;
    image = QImage(g.ruleX[0] + g.cellWidth * 2, g.statusY + g.cellHeight * 2, QImage::Format_RGB32);
  }
  // A null glyphs leaves the surface without the glyph ids; everything else is the same, so the
  // two full-page benchmarks differ in that alone. The painter and the surface are made anew on
  // each call and count in the time.
  void Paint(const rxm::BodyGlyphs* glyphs) {
    QPainter p(&image);
    rxm::QtSurface surface(p, fonts.Body(), fonts.Vertical(), &caches, glyphs);
    rxm::PaintPage(*ed, surface, {0, 0, image.width(), image.height()}, rxm::PaintKind::Full);
  }

  // The shell is declared before the editor because members are initialised in this order and the
  // editor's initialiser uses it.
  rxm::test::TestShell shell;
  std::unique_ptr<rxm::Editor> ed = rxm::test::MakeEditor(shell, 2200000);
  rxm::PageFonts fonts;
  rxm::QtGlyphCaches caches;
  QImage image;
};

// Built on the first call and shared by the benchmarks, which call it before their timed loops so
// that reading the text and building the caches stay outside the timing. It is not a global
// because Qt's fonts need the application object first.
Page& ThePage() {
  static Page page;
  return page;
}

void BM_FullPagePaintDrawText(benchmark::State& state) {
  Page& page = ThePage();
  for (auto _ : state) page.Paint(nullptr);
}
BENCHMARK(BM_FullPagePaintDrawText)->Unit(benchmark::kMicrosecond);

void BM_FullPagePaintGlyphRuns(benchmark::State& state) {
  Page& page = ThePage();
  for (auto _ : state) page.Paint(page.fonts.Glyphs());
}
BENCHMARK(BM_FullPagePaintGlyphRuns)->Unit(benchmark::kMicrosecond);

// The floor: the page's background and its 400 characters as one pre-shaped glyph run.
void BM_FloorFillAndOneGlyphRun(benchmark::State& state) {
  Page& page = ThePage();
  const rxm::PageGeometry& g = page.ed->geometry;
  std::vector<quint32> glyphs;
  std::vector<QPointF> positions;
  const std::uint8_t* bytes = page.ed->text.bytes.get();
  const int ascent = QFontMetrics(page.fonts.Body()).ascent();
  for (int j = 0; j < page.ed->settings.gyouSuu; ++j) {
    for (int k = 0; k < page.ed->settings.ketaSuu; ++k) {
      // Two bytes to a cell, line after line from the start of the text: with 20 cells to a line,
      // j = 1 and k = 3 give cell 23 and byte 46.
      const std::size_t b = 2 * static_cast<std::size_t>(j * page.ed->settings.ketaSuu + k);
      // The key is the first byte in the high half and the second in the low, so 82 A0 is looked
      // up as 0x82A0. A code without an entry is left out, and the glyphs counter shows how many
      // were really drawn.
      const rxm::BodyCell* c = page.fonts.Glyphs()->Find(bytes[b] << 8 | bytes[b + 1]);
      if (!c) continue;
      glyphs.push_back(c->glyph[0]);
      // A glyph run is placed by its baseline while charY is used as the top of the box, hence the
      // added ascent.
      positions.push_back(QPointF(g.charX[j], g.charY[k] + ascent));
    }
  }
  QGlyphRun run;
  run.setRawFont(page.fonts.Glyphs()->Face(0));
  run.setGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()));
  run.setPositions(QList<QPointF>(positions.begin(), positions.end()));
  for (auto _ : state) {
    QPainter p(&page.image);
    p.fillRect(page.image.rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawGlyphRun(QPointF(), run);
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_FloorFillAndOneGlyphRun)->Unit(benchmark::kMicrosecond);

// The warm-up over the 2 MB text into a fresh cache of glyph ids.
void BM_WarmGlyphIds(benchmark::State& state) {
  Page& page = ThePage();
  for (auto _ : state) {
    // A new object each round, so that every round finds all the ids again. The walk first gathers
    // the codes in warm, and FillGlyphs then turns them into ids.
    rxm::BodyGlyphs glyphs(page.fonts.Body());
    rxm::GlyphWarmSurface warm;
    rxm::WarmFontCache(*page.ed, warm);
    warm.FillGlyphs(glyphs);
    benchmark::DoNotOptimize(glyphs.Find(0x8140));
  }
}
BENCHMARK(BM_WarmGlyphIds)->Unit(benchmark::kMicrosecond);

// The part of it that is the core's walk over the text, gathering the codes.
void BM_WarmWalkOnly(benchmark::State& state) {
  Page& page = ThePage();
  for (auto _ : state) {
    rxm::GlyphWarmSurface warm;
    rxm::WarmFontCache(*page.ed, warm);
    benchmark::DoNotOptimize(&warm);
  }
}
BENCHMARK(BM_WarmWalkOnly)->Unit(benchmark::kMicrosecond);

// The old warm-up: every code drawn with drawText into a scratch image.
void BM_WarmDrawText(benchmark::State& state) {
  Page& page = ThePage();
  QImage scratch(64, 32, QImage::Format_ARGB32_Premultiplied);
  // Qt keeps glyphs it has already drawn, so rounds after the first can run on a warm cache,
  // unlike the rounds of BM_WarmGlyphIds.
  for (auto _ : state) {
    QPainter p(&scratch);
    rxm::QtSurface surface(p, page.fonts.Body(), nullptr, nullptr);
    rxm::WarmFontCache(*page.ed, surface);
  }
}
BENCHMARK(BM_WarmDrawText)->Unit(benchmark::kMillisecond);

// The floor of the warm-up: the same distinct characters and 256 bytes through one character-map lookup.
void BM_FloorCharacterMapLookup(benchmark::State& state) {
  Page& page = ThePage();
  // One flag for each value two bytes can form, so no code can index past the end.
  std::vector<bool> seen(0x10000);
  QString chars;
  for (int b = 0; b < 256; ++b) chars += QChar(rxm::Cp932ByteToUnicode(static_cast<std::uint8_t>(b)));
  const std::uint8_t* bytes = page.ed->text.bytes.get();
  // lastPos is the last cell itself, hence the <=.
  for (rxm::TextPos p = 0; p <= page.ed->state.lastPos; ++p) {
    const int code = bytes[2 * p] << 8 | bytes[2 * p + 1];
    if (seen[code]) continue;
    seen[code] = true;
    chars += QChar(rxm::Cp932CharToUnicode(bytes[2 * p], bytes[2 * p + 1]));
  }
  std::vector<quint32> glyphs(static_cast<std::size_t>(chars.size()));
  const QRawFont face = QRawFont::fromFont(page.fonts.Body());
  for (auto _ : state) {
    // The call reads n as the room in the array and writes back the number of glyphs, so it is set
    // again each round.
    int n = static_cast<int>(glyphs.size());
    face.glyphIndexesForChars(chars.constData(), static_cast<int>(chars.size()), glyphs.data(), &n);
    benchmark::DoNotOptimize(glyphs.data());
  }
  state.counters["chars"] = static_cast<double>(chars.size());
}
BENCHMARK(BM_FloorCharacterMapLookup)->Unit(benchmark::kMicrosecond);

// The status row's opaque texts, their numbers changing each time as they do on a page turn.
struct StatusRow {
  explicit StatusRow(Page& p) : page(p) {}
  std::string Text(int i, int n) const {
    // The page number runs from 1 to 10000 and starts over, and the caret values stay within 0 to
    // 39 and 0 to 19. For n = 777 the page is 778 and both caret values are 17.
    return i == 0   ? std::string("\x91\x7D\x93\xFC")
           : i == 1 ? rxm::PageNumberText(n % 10000 + 1)
                    : rxm::CaretPositionText(n % 40, n % 20);
  }
  int X(int i) const {
    const rxm::PageGeometry& g = page.ed->geometry;
    return i == 0 ? g.insertLabelX : i == 1 ? g.pageNumberX : g.positionX;
  }
  void Paint(const rxm::BodyGlyphs* glyphs, int n) {
    QPainter p(&page.image);
    rxm::QtSurface surface(p, page.fonts.Body(), page.fonts.Vertical(), &page.caches, glyphs);
    for (int i = 0; i < 3; ++i)
      surface.DrawText(X(i), page.ed->geometry.statusY, Text(i, n), rxm::FontRole::Body, 0, true, 0x00FFFFFF);
  }
  Page& page;
};

void BM_StatusRowDrawText(benchmark::State& state) {
  StatusRow row(ThePage());
  // Both status row benchmarks count from 0, so they draw the same sequence of texts.
  int n = 0;
  for (auto _ : state) row.Paint(nullptr, n++);
}
BENCHMARK(BM_StatusRowDrawText)->Unit(benchmark::kMicrosecond);

void BM_StatusRowGlyphRuns(benchmark::State& state) {
  StatusRow row(ThePage());
  int n = 0;
  for (auto _ : state) row.Paint(row.page.fonts.Glyphs(), n++);
}
BENCHMARK(BM_StatusRowGlyphRuns)->Unit(benchmark::kMicrosecond);

// The floor: the three texts' boxes filled and their glyphs, shaped beforehand, drawn as one run.
void BM_FloorStatusRowOneGlyphRun(benchmark::State& state) {
  StatusRow row(ThePage());
  const QFont& body = row.page.fonts.Body();
  const int y = row.page.ed->geometry.statusY, h = QFontMetrics(body).height();
  QList<quint32> glyphs;
  QList<QPointF> positions;
  std::vector<QRect> boxes;
  QRawFont face;
  for (int i = 0; i < 3; ++i) {
    QString text;
    for (const char c : row.Text(i, 777)) text += QChar(static_cast<std::uint8_t>(c));
    // The loop above makes one character of each byte, which would split the label's two
    // double-byte characters into four, so the label is given directly in Unicode.
    if (i == 0) text = QStringLiteral("\u633F\u5165");
    QTextLayout layout(text, body);
    layout.beginLayout();
    // The line itself is not used, but without creating it the layout would have no glyph runs.
    const QTextLine line = layout.createLine();
    layout.endLayout();
    boxes.push_back(QRect(row.X(i), y, QFontMetrics(body).horizontalAdvance(text), h));
    for (const QGlyphRun& run : layout.glyphRuns()) {
      face = run.rawFont();
      glyphs += run.glyphIndexes();
      // The layout's positions already lie on the baseline, so only the text's corner is added
      // here, without the ascent the page's floor needs.
      for (const QPointF& at : run.positions()) positions.push_back(at + QPointF(row.X(i), y));
    }
  }
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  for (auto _ : state) {
    QPainter p(&row.page.image);
    // The boxes are filled before the glyphs are drawn, since a later fill would cover them.
    for (const QRect& box : boxes) p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    p.drawGlyphRun(QPointF(), run);
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_FloorStatusRowOneGlyphRun)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return rxm::bench::RunWindowBenchmarks(argc, argv); }
