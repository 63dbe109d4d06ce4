// The page's painters on the real main window offscreen, a page from the middle of Japanese prose (kanji,
// kana, punctuation, half-width text), each next to its floor in the same run:
// - the full paint (PageDisplay::Paint into an image of the page's size) and the text-only paint of the
//   continuous paging (through the painter into the same image, and PaintPageNow on the widget), against one
//   fill and one glyph run of the same page's glyphs shaped beforehand;
// - building both glyph caches (alone, and with the notice the window shows), against drawing the same
//   61 + 256 glyphs once as one glyph run.
#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cstdlib>
#include <string>
#include <vector>

#include "OffscreenMainWindow.h"
#include "core/Cp932.h"
#include "core/TextBuffer.h"
#include "layout/PageLayout.h"
#include "layout/PageMap.h"
#include "platform/PageFonts.h"
#include "platform/QtGlyphCaches.h"
#include "platform/QtSurface.h"
#include "platform/VerticalFont.h"
#include "render/GlyphCaches.h"
#include "render/PageFrame.h"
#include "render/PagePainter.h"

namespace {

using rxm::bench::OffscreenMainWindow;

// The backing store of the offscreen and the X11 platforms at depth 24.
constexpr QImage::Format kPageFormat = QImage::Format_RGB32;

// The window on the corpus, showing the page that holds the text's middle; false without the corpus.
bool ShowMiddlePage(OffscreenMainWindow& w, benchmark::State& state) {
  const std::string corpus = rxm::bench::CorpusText();
  if (corpus.empty()) {
    state.SkipWithError(rxm::bench::kNoCorpus);
    return false;
  }
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("corpus.txt")).toStdString();
  rxm::bench::WriteFile(path, corpus);
  if (!w.Import(path)) {
    state.SkipWithError("the corpus did not import quietly");
    return false;
  }
  rxm::SeekPage(*w.ed, w.ed->state.lastPos / 2);
  rxm::RepaintPage(*w.ed, true);
  QApplication::processEvents();
  state.counters["page"] = w.ed->page.currentPage;
  return true;
}

// The paint port on painter with the window's fonts and caches: the one place a surface is made here.
void PaintThroughSurface(OffscreenMainWindow& w, QPainter& painter, const QRect& area, rxm::PaintKind kind) {
  const rxm::PageFonts& fonts = w.main->Display().Fonts();
  rxm::QtSurface surface(painter, fonts.Body(), fonts.Vertical(), &w.main->Display().Caches(), fonts.Glyphs());
  rxm::PaintPage(*w.ed, surface, rxm::ToPixelRect(area), kind);
}

// Glyphs of the body font's Japanese face, each with its pen position (the baseline's left end).
struct PlacedGlyphs {
  QList<quint32> ids;
  QList<QPointF> at;

  // ch as it stands in a vertical line (its vertical form where the face has one), centred in box.
  void AddUpright(const rxm::VerticalFont& font, const QRectF& box, char32_t ch) {
    const rxm::VerticalGlyph g = font.Shape(ch);
    if (g.glyph == 0) return;
    ids.push_back(g.glyph);
    at.push_back(g.turn == rxm::GlyphTurn::Upright ? font.UprightOrigin(box, g) : box.topLeft());
  }
  // ch's ordinary glyph, its baseline ascent below top.
  void AddNominal(const rxm::VerticalFont& font, QPointF top, int ascent, char32_t ch) {
    const quint32 id = font.NominalGlyph(ch);
    if (id == 0) return;
    ids.push_back(id);
    at.push_back(top + QPointF(0, ascent));
  }
  QGlyphRun Run(const rxm::VerticalFont& font) const {
    QGlyphRun run;
    run.setRawFont(font.Face());
    run.setGlyphIndexes(ids);
    run.setPositions(at);
    return run;
  }
};

// The page's text as one run, every character at its cell's place: full-width ones in their vertical
// forms, a half-width pair one above the other, upright.
QGlyphRun PageGlyphRun(const rxm::Editor& ed, const rxm::VerticalFont& font, int ascent) {
  const rxm::PageFrame frame = rxm::ScreenFrame(ed);
  const rxm::TextView text = rxm::TextOf(ed);
  PlacedGlyphs glyphs;
  rxm::WalkPage(text, rxm::GridOf(ed), ed.page.pageStart, [&](const rxm::LaidCell& c) {
    if (!frame.OnGrid(c.line, c.cell) || text.IsNewline(c.pos)) return;
    const std::uint8_t first = text.bytes[2 * static_cast<std::size_t>(c.pos)];
    const std::uint8_t second = text.bytes[2 * static_cast<std::size_t>(c.pos) + 1];
    const rxm::PixelPoint box = frame.CharBox(c.line, c.cell);
    if (rxm::IsLeadByte(first)) {
      const QRectF cell(box.x, box.y, font.VertGlyphWidth(), font.VertGlyphHeight());
      glyphs.AddUpright(font, cell, rxm::Cp932CharToUnicode(first, second));
      return;
    }
    glyphs.AddNominal(font, QPointF(box.x, box.y), ascent, rxm::Cp932ByteToUnicode(first));
    if (second != 0) {
      glyphs.AddNominal(font, QPointF(box.x, box.y + frame.lowerHalf), ascent, rxm::Cp932ByteToUnicode(second));
    }
  });
  return glyphs.Run(font);
}

// The floor of both page paints: the page's background, then its glyphs drawn as one run.
void DrawFloorPage(QImage& image, const QGlyphRun& run, const QColor& background) {
  QPainter painter(&image);
  painter.fillRect(image.rect(), background);
  painter.setPen(Qt::black);
  painter.drawGlyphRun(QPointF(0, 0), run);
}

void BM_PaintAFullPage(benchmark::State& state) {
  OffscreenMainWindow w;
  if (!ShowMiddlePage(w, state)) return;
  QImage image(w.main->Page()->size(), kPageFormat);
  for (auto _ : state) {
    QPainter painter(&image);
    w.main->Display().Paint(painter, image.rect());
  }
}
BENCHMARK(BM_PaintAFullPage)->Unit(benchmark::kMicrosecond);

// The text-only painter of the continuous paging, into the same image.
void BM_PaintAPageTextOnly(benchmark::State& state) {
  OffscreenMainWindow w;
  if (!ShowMiddlePage(w, state)) return;
  QImage image(w.main->Page()->size(), kPageFormat);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintThroughSurface(w, painter, image.rect(), rxm::PaintKind::TextOnly);
  }
}
BENCHMARK(BM_PaintAPageTextOnly)->Unit(benchmark::kMicrosecond);

// The same as the paging loop paints it: at once on the widget, through its backing store.
void BM_PaintAPageNowTextOnly(benchmark::State& state) {
  OffscreenMainWindow w;
  if (!ShowMiddlePage(w, state)) return;
  for (auto _ : state) w.main->Display().PaintPageNow(rxm::PaintKind::TextOnly);
}
BENCHMARK(BM_PaintAPageNowTextOnly)->Unit(benchmark::kMicrosecond);

// The floor of the page paints: one fill and one glyph run of the same page, shaped outside the timing.
void BM_DrawThePageAsOneGlyphRun(benchmark::State& state) {
  OffscreenMainWindow w;
  if (!ShowMiddlePage(w, state)) return;
  const QFont& body = w.main->Display().BodyFont();
  const rxm::VerticalFont vertical(body);
  const QGlyphRun run = PageGlyphRun(*w.ed, vertical, QFontMetrics(body).ascent());
  const QColor background = rxm::ToQColor(w.ed->settings.windowColor);
  QImage image(w.main->Page()->size(), kPageFormat);
  for (auto _ : state) DrawFloorPage(image, run, background);
  state.counters["glyphs"] = static_cast<double>(run.glyphIndexes().size());
  // For a look at what both draw: RXM_BENCH_IMAGES names a folder for the page and its floor.
  if (const char* folder = std::getenv("RXM_BENCH_IMAGES")) {
    QImage page(image.size(), kPageFormat);
    QPainter painter(&page);
    w.main->Display().Paint(painter, page.rect());
    page.save(QString::fromUtf8(folder) + QStringLiteral("/page.png"));
    image.save(QString::fromUtf8(folder) + QStringLiteral("/floor.png"));
  }
}
BENCHMARK(BM_DrawThePageAsOneGlyphRun)->Unit(benchmark::kMicrosecond);

// Both caches drawn for the window's geometry, without the notice.
void BM_BuildTheGlyphCaches(benchmark::State& state) {
  OffscreenMainWindow w;
  const rxm::VerticalFont vertical(w.main->Display().BodyFont());
  rxm::QtGlyphCaches caches;
  for (auto _ : state) {
    if (caches.Build(*w.ed, w.main->Display().BodyFont(), vertical, 1) != rxm::QtGlyphCaches::Result::Ok)
      state.SkipWithError("a cache could not be built");
  }
}
BENCHMARK(BM_BuildTheGlyphCaches)->Unit(benchmark::kMicrosecond);

// The same as the window builds them: the notice painted at once, then both caches.
void BM_BuildTheGlyphCachesWithTheNotice(benchmark::State& state) {
  OffscreenMainWindow w;
  for (auto _ : state) w.main->Display().BuildGlyphCaches();
  if (!w.shell.boxes.empty()) state.SkipWithError("a cache could not be built");
}
BENCHMARK(BM_BuildTheGlyphCachesWithTheNotice)->Unit(benchmark::kMicrosecond);

// The floor of the caches: their 61 + 256 characters drawn once as one run into an image of both caches.
void BM_DrawTheCachedCharactersOnce(benchmark::State& state) {
  OffscreenMainWindow w;
  const rxm::PageGeometry& g = w.ed->geometry;
  const QFont& body = w.main->Display().BodyFont();
  const rxm::VerticalFont vertical(body);
  const int ascent = QFontMetrics(body).ascent();
  PlacedGlyphs glyphs;
  for (int slot = 0; slot < rxm::kSpecialCacheSlots; ++slot) {
    const std::uint16_t code = rxm::kSpecialGlyphTable[slot];
    const char32_t ch = rxm::IsLeadByte(code >> 8) ? rxm::Cp932CharToUnicode(code >> 8, code & 0xFF) : U'↓';
    const rxm::PixelRect r = rxm::SpecialSlotRect(g, slot);
    glyphs.AddUpright(vertical, QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top), ch);
  }
  const rxm::PixelRect special = rxm::SpecialCacheRect(g);
  for (int byte = 0; byte < rxm::kHalfWidthCacheSlots; ++byte) {
    const rxm::PixelRect r = rxm::HalfWidthSlotRect(g, byte);
    glyphs.AddNominal(vertical, QPointF(r.left, special.bottom + r.top), ascent,
                      rxm::Cp932ByteToUnicode(static_cast<std::uint8_t>(byte)));
  }
  const QGlyphRun run = glyphs.Run(vertical);
  const rxm::PixelRect half = rxm::HalfWidthCacheRect(g);
  QImage image(std::max(special.right, half.right), special.bottom + half.bottom, kPageFormat);
  for (auto _ : state) DrawFloorPage(image, run, Qt::white);
  state.counters["glyphs"] = static_cast<double>(run.glyphIndexes().size());
}
BENCHMARK(BM_DrawTheCachedCharactersOnce)->Unit(benchmark::kMicrosecond);

RXM_FLOOR(BM_PaintAFullPage, BM_DrawThePageAsOneGlyphRun);
RXM_FLOOR(BM_PaintAPageTextOnly, BM_DrawThePageAsOneGlyphRun);
RXM_FLOOR(BM_PaintAPageNowTextOnly, BM_DrawThePageAsOneGlyphRun);
RXM_FLOOR(BM_BuildTheGlyphCaches, BM_DrawTheCachedCharactersOnce);
RXM_FLOOR(BM_BuildTheGlyphCachesWithTheNotice, BM_DrawTheCachedCharactersOnce);

}  // namespace

int main(int argc, char** argv) { return rxm::bench::RunWindowBenchmarks(argc, argv); }
