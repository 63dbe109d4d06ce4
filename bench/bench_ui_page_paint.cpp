// The page's painters on the real main window offscreen, a page from the middle of Japanese prose (kanji,
// kana, punctuation, half-width text), each next to its floor in the same run:
// - the full paint (PageDisplay::Paint into an image of the page's size) and the text-only paint of the
//   continuous paging (through the painter into the same image, and PaintPageNow on the widget), against one
//   fill and one glyph run of the same page's glyphs shaped beforehand; the full paint should take at most
//   1.5 times the floor;
// - building both glyph caches (alone, and with the notice the window shows), against drawing the same
//   61 + 256 glyphs once as one glyph run.
#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <string>
#include <vector>

#include "OffscreenMainWindow.h"
#include "core/Cp932.h"
#include "core/TextBuffer.h"
#include "layout/PageLayout.h"
#include "layout/PageMap.h"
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
    state.SkipWithError("no corpus: run the corpus script for /tmp/rxm-corpus or set RXM_CORPUS");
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
void PaintThroughSurface(OffscreenMainWindow& w, QPainter& painter, const rxm::VerticalFont& vertical,
                         const QRect& area, rxm::PaintKind kind) {
  rxm::QtSurface surface(painter, w.main->Display().BodyFont(), &vertical, &w.main->Display().Caches());
  rxm::PaintPage(*w.ed, surface, rxm::ToPixelRect(area), kind);
}

// Characters of a cell as the painter decodes them: one full-width, or up to two half-width ones.
std::vector<char32_t> CellChars(std::uint8_t first, std::uint8_t second) {
  if (rxm::IsLeadByte(first)) return {rxm::Cp932CharToUnicode(first, second)};
  std::vector<char32_t> chars{rxm::Cp932ByteToUnicode(first)};
  if (second != 0) chars.push_back(rxm::Cp932ByteToUnicode(second));
  return chars;
}

// A glyph run of chars in face, each at its pen position (the baseline's left end).
QGlyphRun GlyphRun(const QRawFont& face, const std::vector<char32_t>& chars, const std::vector<QPointF>& at) {
  std::vector<quint32> glyphs;
  std::vector<QPointF> positions;
  for (std::size_t n = 0; n < chars.size(); ++n) {
    const QString s = QString::fromUcs4(&chars[n], 1);
    const QList<quint32> ids = face.glyphIndexesForString(s);
    if (ids.isEmpty() || ids.front() == 0) continue;
    glyphs.push_back(ids.front());
    positions.push_back(at[n]);
  }
  QGlyphRun run;
  run.setRawFont(face);
  run.setGlyphIndexes(QList<quint32>(glyphs.begin(), glyphs.end()));
  run.setPositions(QList<QPointF>(positions.begin(), positions.end()));
  return run;
}

// The page's text as one run in the body font's Japanese face, every character at its cell's place with
// the body font's ascent; half-width pairs stand one above the other as in the cell.
QGlyphRun PageGlyphRun(const rxm::Editor& ed, const QRawFont& face, int ascent) {
  const rxm::PageFrame frame = rxm::ScreenFrame(ed);
  const rxm::TextView text = rxm::TextOf(ed);
  std::vector<char32_t> chars;
  std::vector<QPointF> at;
  rxm::WalkPage(text, rxm::GridOf(ed), ed.page.pageStart, [&](const rxm::LaidCell& c) {
    if (!frame.OnGrid(c.line, c.cell) || text.IsNewline(c.pos)) return;
    const std::size_t b = 2 * static_cast<std::size_t>(c.pos);
    const rxm::PixelPoint box = frame.CharBox(c.line, c.cell);
    int y = box.y;
    for (char32_t ch : CellChars(text.bytes[b], text.bytes[b + 1])) {
      chars.push_back(ch);
      at.emplace_back(box.x, y + ascent);
      y += frame.lowerHalf;
    }
  });
  return GlyphRun(face, chars, at);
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
  const rxm::VerticalFont vertical(w.main->Display().BodyFont());
  QImage image(w.main->Page()->size(), kPageFormat);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintThroughSurface(w, painter, vertical, image.rect(), rxm::PaintKind::TextOnly);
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
  const QGlyphRun run = PageGlyphRun(*w.ed, vertical.Face(), QFontMetrics(body).ascent());
  const QColor background = rxm::ToQColor(w.ed->settings.windowColor);
  QImage image(w.main->Page()->size(), kPageFormat);
  for (auto _ : state) DrawFloorPage(image, run, background);
  state.counters["glyphs"] = static_cast<double>(run.glyphIndexes().size());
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
  std::vector<char32_t> chars;
  std::vector<QPointF> at;
  for (int slot = 0; slot < rxm::kSpecialCacheSlots; ++slot) {
    const std::uint16_t code = rxm::kSpecialGlyphTable[slot];
    chars.push_back(rxm::IsLeadByte(code >> 8) ? rxm::Cp932CharToUnicode(code >> 8, code & 0xFF) : U'↓');
    const rxm::PixelRect r = rxm::SpecialSlotRect(g, slot);
    at.emplace_back(r.left, r.top + ascent);
  }
  const rxm::PixelRect special = rxm::SpecialCacheRect(g);
  for (int byte = 0; byte < rxm::kHalfWidthCacheSlots; ++byte) {
    const char32_t ch = rxm::Cp932ByteToUnicode(static_cast<std::uint8_t>(byte));
    chars.push_back(ch < 0x20 || ch == rxm::kReplacementChar ? U' ' : ch);
    const rxm::PixelRect r = rxm::HalfWidthSlotRect(g, byte);
    at.emplace_back(r.left, special.bottom + r.top + ascent);
  }
  const QGlyphRun run = GlyphRun(vertical.Face(), chars, at);
  const rxm::PixelRect half = rxm::HalfWidthCacheRect(g);
  QImage image(std::max(special.right, half.right), special.bottom + half.bottom, kPageFormat);
  for (auto _ : state) DrawFloorPage(image, run, Qt::white);
  state.counters["glyphs"] = static_cast<double>(run.glyphIndexes().size());
}
BENCHMARK(BM_DrawTheCachedCharactersOnce)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return rxm::bench::RunWindowBenchmarks(argc, argv); }
