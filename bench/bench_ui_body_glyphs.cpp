// The body text's glyph ids: finding them for a whole text (the font warm-up) against a bare character-map
// lookup of the same characters, a full page painted with and without them against one glyph run of
// the same glyphs, and the status row's three texts the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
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
#include "render/CellClass.h"
#include "render/GlyphCaches.h"
#include "render/PagePainter.h"

namespace {

// The double-byte codes of the prose corpus, repeated to about 2 MB; empty without the corpus.
std::string FullWidthCells() {
  const std::string bytes = rxm::bench::CorpusText();
  std::string once;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (!rxm::IsLeadByte(static_cast<std::uint8_t>(bytes[i]))) continue;
    once += bytes[i];
    once += bytes[i + 1];
    ++i;
  }
  std::string cells;
  while (!once.empty() && cells.size() < 2000000) cells += once;
  return cells;
}

struct Page {
  Page() {
    ed->settings.bodyFont = rxm::FontSpec{"FixedSys", 0, 14, 0};
    fonts.Apply(*ed, rxm::ScreenSize{1920, 1080});
    const std::string cells = FullWidthCells();
    if (cells.empty()) {
      std::fprintf(stderr, "%s\n", rxm::bench::kNoCorpus);
      std::exit(1);  // an empty page would be timed as if it were one of prose
    }
    rxm::test::LoadFirstPage(*ed, cells);  // laid out, so that the paint draws the page's 400 characters
    caches.Build(*ed, fonts.Body(), *fonts.Vertical(), 1);
    const rxm::PageGeometry& g = ed->geometry;
    // The whole page: its rules run from ruleX[0] at the left to ruleX.back() at the right.
    image = QImage(g.ruleX.back() + g.cellWidth * 2, g.statusY + g.cellHeight * 2, QImage::Format_RGB32);
  }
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

// The floor: the page's background filled and the characters that the path draws as glyphs drawn as
// pre-shaped glyph runs, one for each face they come from (a run has one face), at the path's places. The
// special glyphs, which the path copies from its caches, are left out: a floor does no more than its path.
void BM_FloorFillAndOneGlyphRun(benchmark::State& state) {
  Page& page = ThePage();
  const rxm::PageGeometry& g = page.ed->geometry;
  const rxm::BodyGlyphs& body = *page.fonts.Glyphs();
  struct Run {
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
  };
  std::vector<Run> runs;
  const std::uint8_t* bytes = page.ed->text.bytes.get();
  const int ascent = QFontMetrics(page.fonts.Body()).ascent();
  int drawn = 0;
  for (int j = 0; j < page.ed->settings.gyouSuu; ++j) {
    for (int k = 0; k < page.ed->settings.ketaSuu; ++k) {
      const std::size_t b = 2 * static_cast<std::size_t>(j * page.ed->settings.ketaSuu + k);
      if (rxm::ClassifyCell(bytes[b], bytes[b + 1], page.ed->settings.hankakuOhten).kind != rxm::CellKind::FullWidth)
        continue;
      const rxm::BodyCell* c = body.Find(bytes[b] << 8 | bytes[b + 1]);
      if (!c) continue;
      for (int n = 0; n < c->count; ++n) {
        if (runs.size() <= c->face[n]) runs.resize(c->face[n] + 1u);
        runs[c->face[n]].glyphs.push_back(c->glyph[n]);
        runs[c->face[n]].positions.push_back(QPointF(g.charX[j], g.charY[k] + ascent) + c->pos[n]);
        ++drawn;
      }
    }
  }
  std::vector<QGlyphRun> prepared;
  for (std::size_t f = 0; f < runs.size(); ++f) {
    if (runs[f].glyphs.empty()) continue;
    QGlyphRun run;
    run.setRawFont(body.Face(static_cast<int>(f)));
    // The path hands its runs over as raw data too: QGlyphRun's own lists would be copied on every draw.
    run.setRawData(runs[f].glyphs.data(), runs[f].positions.data(), static_cast<int>(runs[f].glyphs.size()));
    prepared.push_back(run);
  }
  for (auto _ : state) {
    // The image's own fill is a plain store of every pixel, no more than any painter's fill of the same area.
    page.image.fill(Qt::white);
    QPainter p(&page.image);
    p.setPen(Qt::black);
    for (const QGlyphRun& run : prepared) p.drawGlyphRun(QPointF(), run);
  }
  state.counters["glyphs"] = drawn;
  state.counters["runs"] = static_cast<double>(prepared.size());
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
    if (i == 0) text = QStringLiteral("\u633F\u5165");
    QTextLayout layout(text, body);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    boxes.push_back(QRect(row.X(i), y, QFontMetrics(body).horizontalAdvance(text), h));
    for (const QGlyphRun& run : layout.glyphRuns()) {
      face = run.rawFont();
      glyphs += run.glyphIndexes();
      for (const QPointF& at : run.positions()) positions.push_back(at + QPointF(row.X(i), y));
    }
  }
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  for (auto _ : state) {
    QPainter p(&row.page.image);
    for (const QRect& box : boxes) p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    p.drawGlyphRun(QPointF(), run);
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_FloorStatusRowOneGlyphRun)->Unit(benchmark::kMicrosecond);

RXM_FLOOR(BM_FullPagePaintGlyphRuns, BM_FloorFillAndOneGlyphRun);
RXM_FLOOR(BM_FullPagePaintDrawText, BM_FloorFillAndOneGlyphRun);
RXM_FLOOR(BM_WarmGlyphIds, BM_FloorCharacterMapLookup);
RXM_FLOOR(BM_StatusRowGlyphRuns, BM_FloorStatusRowOneGlyphRun);
RXM_FLOOR(BM_StatusRowDrawText, BM_FloorStatusRowOneGlyphRun);

}  // namespace

int main(int argc, char** argv) { return rxm::bench::RunWindowBenchmarks(argc, argv); }
