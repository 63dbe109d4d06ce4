#include <QImage>
#include <QInputMethodEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextCharFormat>
#include <QWidget>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "core/Cp932.h"
#include "layout/PageMap.h"
#include "platform/CandidateProbe.h"
#include "platform/Fonts.h"
#include "platform/PageDisplay.h"
#include "platform/PageFonts.h"
#include "platform/QtGlyphCaches.h"
#include "platform/QtSurface.h"
#include "render/CaretPlace.h"
#include "render/GlyphCaches.h"
#include "render/PageMarks.h"
#include "render/PagePainter.h"
#include "render/Palette.h"

using namespace rxm;

// An image too large for the memory must come back null, as it does without the address sanitizer.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

QRgb PaletteRgb(int index) { return ToQColor(PaletteColor(static_cast<std::int16_t>(index))).rgb(); }

// Mean absolute difference of the grey levels, 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return sum / (a.width() * a.height());
}

// Bounding box of every pixel of img inside area that is not background.
QRect InkBox(const QImage& img, const QRect& area, QRgb background) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (img.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
  return box;
}

// Code page 932 cells from UTF-8: "\n" is a newline cell, half-width characters go two to a cell.
std::string Cells(const char* utf8) {
  const std::string bytes = Utf8ToCp932(utf8).bytes;
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    const bool halfFollows =
        i + 1 < bytes.size() && bytes[i + 1] != '\n' && !IsLeadByte(static_cast<std::uint8_t>(bytes[i + 1]));
    if (b == '\n') {
      out += "\r\n";
    } else if (IsLeadByte(b) || halfFollows) {
      out += bytes.substr(i++, 2);
    } else {
      out += bytes[i];
      out += '\0';
    }
  }
  return out;
}

// The page widget's part in these tests: its paint event goes to the display.
class Page : public QWidget {
 public:
  PageDisplay* display = nullptr;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    QPainter painter(this);
    display->Paint(painter, event->rect());
  }
};

// An input method bridge whose requests are recorded and can be made to fail.
class ScriptedIme : public ImeBridge {
 public:
  using ImeBridge::ImeBridge;
  std::vector<Request> sent;
  std::int16_t failWith = 0;  // the error the next request reports

 protected:
  std::int16_t Send(Request r) override {
    sent.push_back(r);
    return std::exchange(failWith, 0);
  }
};

// An editor with a 20 x 20 page in 16-pixel IPA Mincho, its fonts, a page widget and its display.
struct Setup {
  Setup() {
    ed->work.imeRequest = std::make_unique<std::uint8_t[]>(kImeRequestSize);
    ed->settings.bodyFont = FontSpec{"ＭＳ 明朝", 0x00000000, 12, 0};
    fonts.Apply(*ed, ScreenSize{1920, 1080});
    const ClientSize client = PageClientSize(ed->geometry, ed->settings);
    page.resize(client.width, client.height);
    page.display = &display;
  }
  void Load(const char* utf8) {
    test::SetText(*ed, Cells(utf8));
    LayoutPage(*ed);
  }
  QImage Render() {
    QImage img(page.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    display.Paint(p, img.rect());
    return img;
  }
  QRgb Background() const { return PaletteRgb(ed->settings.bkColor); }

  test::TestShell shell;
  std::unique_ptr<Editor> ed = test::MakeEditor(shell, 1 << 16);
  PageFonts fonts;
  Page page;
  QScrollBar bar{Qt::Horizontal};
  PageDisplay display{*ed, page, bar, fonts};
};

// Every special character, half-width pairs, newlines with their mark, block and bookmark marks and a
// search match on the page, the glyph caches built.
void LoadEveryKindOfCell(Setup& s, bool hankakuOhten) {
  std::string cells;
  for (std::uint16_t code : kSpecialGlyphTable) {
    if (code == 0x0D0A) continue;
    cells += static_cast<char>(code >> 8);
    cells += static_cast<char>(code & 0xFF);
  }
  cells += Cells("漢字あ\nABｱｲ、。Z\n\n「かな」/etc/mailname");
  s.ed->settings.hankakuOhten = hankakuOhten;
  s.ed->settings.kaigyouMark = true;
  s.ed->state.marks = {19, 61};
  s.ed->bookmarks.slots[0] = 21;
  s.ed->bookmarks.lastBookmark = 0;
  s.ed->searchMatch = {SearchMode::Search, 38, 4};
  test::SetText(*s.ed, cells);
  LayoutPage(*s.ed);
  s.display.BuildGlyphCaches();
}

// Every call passed on to another surface, except FillRuled: the fill and one line after another.
class FillThenLines : public Surface {
 public:
  explicit FillThenLines(Surface& to) : to_(to) {}
  void FillRect(const PixelRect& rect, ColorValue color) override { to_.FillRect(rect, color); }
  void InvertRect(const PixelRect& rect) override { to_.InvertRect(rect); }
  void Polyline(std::span<const PixelPoint> points, ColorValue color) override { to_.Polyline(points, color); }
  void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                ColorValue background) override {
    to_.DrawText(x, y, cp932, font, color, opaque, background);
  }
  void CopyGlyph(GlyphCache cache, int slot, PixelPoint dest) override { to_.CopyGlyph(cache, slot, dest); }
  void SetClip(const PixelRect& rect) override { to_.SetClip(rect); }

 private:
  Surface& to_;
};

}  // namespace

class TestPagePainting : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The font in use applied again (a document or the options bring it) keeps its faces and the glyphs found;
  // any other is made anew, and the page is measured from it.
  void reapplyingTheFont() {
    Setup s;
    const VerticalFont* vertical = s.fonts.Vertical();
    const BodyGlyphs* glyphs = s.fonts.Glyphs();
    QVERIFY(s.fonts.Apply(*s.ed, ScreenSize{1920, 1080}));
    QCOMPARE(s.fonts.Vertical(), vertical);
    QCOMPARE(s.fonts.Glyphs(), glyphs);
    const struct {
      const char* name;
      FontSpec font;
    } cases[] = {
        {"larger", FontSpec{"ＭＳ 明朝", 0x00000000, 16, 0}},
        {"another family", FontSpec{"ＭＳ ゴシック", 0x00000000, 16, 0}},
        {"bold", FontSpec{"ＭＳ ゴシック", 0x00000000, 16, 1}},
        {"back to the first", FontSpec{"ＭＳ 明朝", 0x00000000, 12, 0}},
    };
    for (const auto& c : cases) {
      vertical = s.fonts.Vertical();
      s.ed->settings.bodyFont = c.font;
      QVERIFY2(s.fonts.Apply(*s.ed, ScreenSize{1920, 1080}), c.name);
      const QFont body = BodyQFont(c.font);
      QVERIFY2(s.fonts.Vertical() != vertical, c.name);
      QVERIFY2(s.fonts.Body() == body, c.name);
      QCOMPARE(s.fonts.Vertical()->Face().familyName(), QRawFont::fromFont(body).familyName());
      QCOMPARE(s.ed->geometry.vertGlyphHeight, MeasureFontHeight(body));
      QCOMPARE(s.ed->geometry.vertGlyphWidth, MeasureFontWidth(body));
    }
  }

  void rendersAManuscriptPage() {
    Setup s;
    s.Load(
        "「吾輩は猫である。」\n名前はまだ無い。ABCD\n　どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所でニ"
        "ャーニャー泣いていた事だけは記憶している。");
    s.display.BuildGlyphCaches();
    QVERIFY(s.shell.boxes.empty());
    const QImage img = s.Render();
    const PageGeometry& g = s.ed->geometry;
    // The ruled lines in their colour, one pixel wide; the page in the background colour.
    QCOMPARE(img.pixel(g.ruleX[5], g.ruleY[3] + 5), PaletteRgb(s.ed->settings.keiColor));
    QCOMPARE(img.pixel(g.ruleX[5] + 1, g.ruleY[3] + 5), s.Background());
    QCOMPARE(img.pixel(g.ruleX[0] + 3, g.ruleY[2]), PaletteRgb(s.ed->settings.keiColor));
    // The corner of the grid is the end point of both of its lines, so it stays unpainted.
    QCOMPARE(img.pixel(g.ruleX[20], g.ruleY[20]), s.Background());
    // Text runs down the rightmost line first: its first cell is inked, the line left of the text is not.
    const QRect firstCell(g.charX[0], g.charY[1], g.cellWidth, g.cellHeight);  // 吾
    QVERIFY(!InkBox(img, firstCell, s.Background()).isEmpty());
    for (int k = 0; k < 20; ++k)
      QVERIFY(InkBox(img, QRect(g.charX[10], g.charY[k], g.cellWidth, g.cellHeight), s.Background()).isEmpty());
    // Line 1 holds 名前はまだ無い。 and the half-width pairs AB and CD in cells 8 and 9.
    QVERIFY(!InkBox(img, QRect(g.charX[1], g.charY[8], g.cellWidth, g.cellHeight), s.Background()).isEmpty());
    QVERIFY(InkBox(img, QRect(g.charX[2], g.charY[0], g.cellWidth, g.cellHeight), s.Background()).isEmpty());  // 　
    QVERIFY(!InkBox(img, QRect(g.charX[2], g.charY[1], g.cellWidth, g.cellHeight), s.Background()).isEmpty());
  }

  // A repaint of part of the page draws there exactly what the whole page's paint draws: every special
  // character, half-width pairs both ways, block and bookmark marks, the newline mark, a search match.
  void aPartOfThePageMatchesTheWholePaint() {
    for (const bool hankakuOhten : {false, true}) {
      Setup s;
      std::string cells;
      for (std::uint16_t code : kSpecialGlyphTable) {
        if (code == 0x0D0A) continue;
        cells += static_cast<char>(code >> 8);
        cells += static_cast<char>(code & 0xFF);
      }
      cells += Cells("漢字あ\nABｱｲ、。Z\n\n「かな」");
      cells += std::string(2 * 20, '\0');  // the half-width fill boxes
      s.ed->settings.hankakuOhten = hankakuOhten;
      s.ed->state.marks = {19, 61};
      s.ed->bookmarks.slots[0] = 21;
      s.ed->bookmarks.slots[1] = 70;
      s.ed->bookmarks.lastBookmark = 1;
      s.ed->searchMatch = {SearchMode::Search, 38, 4};
      s.ed->state.caretLine = 3;
      s.ed->state.caretCell = 4;
      test::SetText(*s.ed, cells);
      LayoutPage(*s.ed);
      s.display.BuildGlyphCaches();
      const QImage whole = s.Render();
      const PageGeometry& g = s.ed->geometry;
      const QRect box(g.charX[3], g.charY[4], g.cellWidth, g.cellHeight);
      const QRect areas[] = {
          box,                                                                        // a caret's box
          QRect(g.ruleX[16] - 3, g.ruleY[0] - 2, 7, 5),                               // a corner of the grid
          QRect(g.ruleX[17], g.ruleY[1], g.ruleX[20] - g.ruleX[17] + 1, g.ruleY[3]),  // marks on the rules
          QRect(g.charX[2] - 5, 0, 2 * g.cellWidth, g.statusY),                       // a strip across lines
          ToQRect(CaretPositionRect(g)),                                              // the position display
          QRect(0, g.centreMarkY - 3, whole.width(), 2 * g.cellHeight),               // the status row
          QRect(g.charX[1] + 3, g.charY[2] + 5, 5, 5),                                // inside the match
      };
      for (const QRect& area : areas) {
        QImage part(whole.size(), QImage::Format_RGB32);
        part.fill(Qt::magenta);
        {
          QPainter p(&part);
          p.setClipRect(area);
          s.display.Paint(p, area);
        }
        QVERIFY2(part.copy(area) == whole.copy(area), qPrintable(QStringLiteral("ohten %1, area %2,%3 %4x%5")
                                                                     .arg(hankakuOhten)
                                                                     .arg(area.x())
                                                                     .arg(area.y())
                                                                     .arg(area.width())
                                                                     .arg(area.height())));
      }
      // Far-apart rectangles of one paint, as a caret move asks for them.
      const QRegion region = QRegion(box) + QRect(g.charX[15], g.charY[16], 20, 20) + ToQRect(CaretPositionRect(g));
      QImage part(whole.size(), QImage::Format_RGB32);
      part.fill(Qt::magenta);
      {
        QPainter p(&part);
        p.setClipRegion(region);
        s.display.Paint(p, region);
      }
      for (const QRect& r : region) QVERIFY(part.copy(r) == whole.copy(r));
      QCOMPARE(part.pixel(g.charX[8], g.charY[8]), qRgb(255, 0, 255));  // outside it nothing is drawn
    }
  }

  // The vertical lines copied down with the fill land on the pixels of the fill and the lines drawn one by
  // one, on both image formats of a window, through a moved or scaled painter, for whole and partial areas.
  void ruledFillMatchesTheFillAndItsLines() {
    for (const bool hankakuOhten : {false, true}) {
      Setup s;
      LoadEveryKindOfCell(s, hankakuOhten);
      const PageGeometry& g = s.ed->geometry;
      const QRect page(QPoint(0, 0), s.page.size());
      const QRect areas[] = {
          page,
          QRect(g.charX[2] - 5, 0, 2 * g.cellWidth, g.statusY),                         // a strip across lines
          QRect(g.ruleX[3] + 1, g.ruleY[2] + 3, g.ruleX[9] - g.ruleX[3], g.ruleY[19]),  // starts and ends off rules
          QRect(g.ruleX[0], g.ruleY[0], 1, page.height()),                              // one line alone
          QRect(g.ruleX[16] - 3, g.ruleY[0] - 2, 7, 5),                                 // too short to copy
      };
      const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
      for (const QImage::Format format : formats) {
        // Moved by whole pixels the lines are copied; scaled or moved by half a pixel, drawn one by one.
        const QTransform moves[] = {QTransform(), QTransform::fromTranslate(7, -3), QTransform::fromScale(2, 2),
                                    QTransform::fromTranslate(0.5, 0.5)};
        for (const QTransform& move : moves) {
          for (const QRect& area : areas) {
            for (const bool split : {false, true}) {
              const auto paint = [&](bool copied) {
                QImage img(page.size() + QSize(8, 8), format);
                img.fill(Qt::magenta);
                // The copies are the same under a system clip of two rectangles.
                const QRect corner(img.width() - 1, img.height() - 1, 1, 1);
                if (split) img.paintEngine()->setSystemClip(QRegion(img.rect()) - corner);
                QPainter p(&img);
                p.setTransform(move);
                const PageFonts& fonts = s.display.Fonts();
                QtSurface surface(p, fonts.Body(), fonts.Vertical(), &s.display.Caches(), fonts.Glyphs());
                FillThenLines plain(surface);
                PaintPage(*s.ed, copied ? static_cast<Surface&>(surface) : plain, ToPixelRect(area));
                return img;
              };
              QVERIFY2(paint(true) == paint(false),
                       qPrintable(QStringLiteral("ohten %1, format %2, move %3,%4 x%5, area %6,%7 %8x%9, split %10")
                                      .arg(hankakuOhten)
                                      .arg(format)
                                      .arg(move.dx())
                                      .arg(move.dy())
                                      .arg(move.m11())
                                      .arg(area.x())
                                      .arg(area.y())
                                      .arg(area.width())
                                      .arg(area.height())
                                      .arg(split)));
            }
          }
        }
      }
    }
  }

  // Inside a wider clip the lines copied from a strip run from top to bottom beyond the rectangle filled, as
  // lines drawn one by one do, under a system clip of one rectangle or two.
  void ruledFillOfPartOfTheClip() {
    Setup s;
    LoadEveryKindOfCell(s, false);
    const std::int16_t xs[] = {5, 40, 41, 90, 130};
    const PixelRect rect{30, 50, 120, 150};
    for (const bool split : {false, true}) {
      const auto paint = [&](bool copied) {
        QImage img(160, 220, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        if (split) img.paintEngine()->setSystemClip(QRegion(img.rect()) - QRect(159, 219, 1, 1));
        QPainter p(&img);
        QtSurface surface(p, s.display.Fonts().Body(), nullptr, &s.display.Caches());
        FillThenLines plain(surface);
        Surface& to = copied ? static_cast<Surface&>(surface) : plain;
        to.SetClip({0, 0, 160, 220});
        to.FillRuled(rect, 0x00FFFFFF, xs, 10, 200, 0x000000FF);
        return img;
      };
      QVERIFY2(paint(true) == paint(false), split ? "split" : "whole");
    }
  }

  void verticalBracketDiffersFromHorizontal() {
    Setup s;
    s.display.BuildGlyphCaches();
    const QImage* cache = s.display.Caches().Image(GlyphCache::Special);
    QVERIFY(cache);
    const QRect slot = s.display.Caches().SlotRect(GlyphCache::Special, 30);  // 「
    const QImage vertical = cache->copy(slot);
    QImage horizontal(slot.size(), QImage::Format_RGB32);
    {
      QPainter p(&horizontal);
      QtSurface surface(p, s.fonts.Body(), s.fonts.Vertical(), nullptr);
      surface.FillRect({0, 0, slot.width(), slot.height()}, s.ed->settings.windowColor);
      surface.DrawText(0, 0, "\x81\x75", FontRole::Body, 0, false, 0);
    }
    const QRect v = InkBox(vertical, vertical.rect(), s.Background());
    const QRect h = InkBox(horizontal, horizontal.rect(), s.Background());
    QVERIFY(!v.isEmpty() && !h.isEmpty());
    QVERIFY2(MeanDifference(vertical, horizontal) > 5, "the vertical form is its own glyph");
    // The horizontal 「 stands tall; its vertical form, turned, lies wide.
    QVERIFY(h.height() > h.width());
    QVERIFY(v.width() > v.height());
  }

  // Every corrected quotation mark is drawn inside its own cell, in both correction types.
  void quotationMarksStayInsideTheirCells() {
    for (int type : {1, 2}) {
      Setup s;
      s.ed->settings.quotationType = static_cast<std::uint8_t>(type);
      s.display.BuildGlyphCaches();
      const QImage* cache = s.display.Caches().Image(GlyphCache::Special);
      QVERIFY(cache);
      for (int slot : {14, 15, 16, 17}) {  // ‘ ’ “ ”
        const QRect r = s.display.Caches().SlotRect(GlyphCache::Special, slot);
        const QRect ink = InkBox(*cache, r, s.Background());
        QVERIFY2(ink.width() >= 2 && ink.height() >= 3,
                 qPrintable(QStringLiteral("type %1, slot %2").arg(type).arg(slot)));
      }
    }
  }

  void halfWidthSlotZeroIsTheSilverBox() {
    Setup s;
    s.display.BuildGlyphCaches();
    const QImage* cache = s.display.Caches().Image(GlyphCache::HalfWidth);
    QVERIFY(cache);
    const int w = s.ed->geometry.vertGlyphWidth;
    const int h = s.ed->geometry.vertGlyphHeight / 2;
    const QRgb silver = qRgb(192, 192, 192);
    QCOMPARE(s.display.Caches().SlotRect(GlyphCache::HalfWidth, 0), QRect(0, 0, w + 2, h));
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(w / 2, 0)})
      QCOMPARE(cache->pixel(p), silver);
    QCOMPARE(cache->pixel(w / 2, h / 2), s.Background());
    QCOMPARE(cache->pixel(w, 0), s.Background());
    // A printable byte lies on its side in its half cell; 0x80 is background only.
    const QRect a = s.display.Caches().SlotRect(GlyphCache::HalfWidth, 'A');
    const QRect ink = InkBox(*cache, a, s.Background());
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.width() > ink.height(), "A lies on its side");
    QVERIFY(InkBox(*cache, s.display.Caches().SlotRect(GlyphCache::HalfWidth, 0x80), s.Background()).isEmpty());
  }

  void newlineMarkIsItsLeftHalf() {
    Setup s;
    s.display.BuildGlyphCaches();
    const QImage* cache = s.display.Caches().Image(GlyphCache::Special);
    const QRect slot = s.display.Caches().SlotRect(GlyphCache::Special, kNewlineMarkSlot);
    const int w = slot.width();
    QVERIFY(InkBox(*cache, QRect(slot.left() + w / 2, slot.top(), w - w / 2, slot.height()), s.Background()).isEmpty());
    const QRect ink = InkBox(*cache, QRect(slot.left(), slot.top(), w / 2, slot.height()), s.Background());
    QVERIFY(!ink.isEmpty());
    // Drawn in the mark colour (gray), not in the black of the text: no pixel is darker than the gray.
    int darkest = 255;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
      for (int x = ink.left(); x <= ink.right(); ++x) darkest = std::min(darkest, qGray(cache->pixel(x, y)));
    QVERIFY(darkest >= 120 && darkest < 200);
  }

  void minusOhtenLeavesTheMiddleOfTheBar() {
    Setup s;
    s.ed->settings.minusOhten = true;
    s.display.BuildGlyphCaches();
    const QImage* cache = s.display.Caches().Image(GlyphCache::Special);
    const QRect slot = s.display.Caches().SlotRect(GlyphCache::Special, 36);
    const int h = slot.height();
    const QRect ink = InkBox(*cache, slot, s.Background());
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.top() >= slot.top() + h / 4);
    QVERIFY(ink.bottom() < slot.top() + 3 * h / 4);
  }

  void cacheThatCannotBeMadeEndsTheProgram() {
    Setup s;
    s.ed->geometry.vertGlyphWidth = 30000;
    s.ed->geometry.vertGlyphHeight = 30000;
    s.display.BuildGlyphCaches();
    QCOMPARE(s.shell.boxes.size(), std::size_t{1});
    QCOMPARE(s.shell.boxes[0].text, std::string(kNoBitmapText));
    QCOMPARE(s.shell.boxes[0].style, BoxStyle::Error);
    QVERIFY(!s.display.Caches().Image(GlyphCache::Special));
    QVERIFY(!s.display.Caches().Image(GlyphCache::HalfWidth));
  }

  void surfaceLinesLeaveTheirEndPoint() {
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      QtSurface s(p, QFont(), nullptr, nullptr);
      const PixelPoint across[] = {{2, 2}, {10, 2}};
      const PixelPoint back[] = {{10, 5}, {2, 5}};
      const PixelPoint down[] = {{4, 8}, {4, 12}};
      s.Polyline(across, 0x000000FF);
      s.Polyline(back, 0x000000FF);
      s.Polyline(down, 0x000000FF);
      s.InvertRect({15, 15, 17, 17});
    }
    const QRgb red = qRgb(255, 0, 0);
    QCOMPARE(img.pixel(2, 2), red);
    QCOMPARE(img.pixel(9, 2), red);
    QCOMPARE(img.pixel(10, 2), qRgb(255, 255, 255));
    QCOMPARE(img.pixel(2, 5), qRgb(255, 255, 255));
    QCOMPARE(img.pixel(3, 5), red);
    QCOMPARE(img.pixel(10, 5), red);
    QCOMPARE(img.pixel(4, 11), red);
    QCOMPARE(img.pixel(4, 12), qRgb(255, 255, 255));
    QCOMPARE(img.pixel(16, 16), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(17, 17), qRgb(255, 255, 255));
  }

  void caretIsAnInvertedBoxThatBlinks() {
    Setup s;
    s.Load("あいう");
    s.ed->state.caretLine = 0;
    s.ed->state.caretCell = 5;
    s.display.MoveEditCaret();
    const QImage without = s.Render();
    s.display.CreateEditCaret();
    QVERIFY(s.display.Caret().Visible());
    const QImage with = s.Render();
    const PixelRect box = CaretBox(*s.ed);
    QCOMPARE(s.display.Caret().Box(), ToQRect(box));
    const QPoint inside(box.left + 2, box.top + 2);
    QCOMPARE(without.pixel(inside), s.Background());
    QCOMPARE(with.pixel(inside),
             qRgb(255 - qRed(s.Background()), 255 - qGreen(s.Background()), 255 - qBlue(s.Background())));
    QCOMPARE(with.pixel(box.right + 1, box.top), without.pixel(box.right + 1, box.top));
    // Half the system's flash time later it is in its off phase.
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (period > 0) {
      QTRY_VERIFY_WITH_TIMEOUT(!s.display.Caret().Visible(), period);
      QVERIFY(s.display.Caret().Exists());
    }
    s.display.DestroyEditCaret();
    QVERIFY(!s.display.Caret().Exists());
    QCOMPARE(s.Render(), without);
    // Without the focus the caret is not created again.
    s.display.RecreateCaret();
    QVERIFY(!s.display.Caret().Exists());
  }

  void paintNowPaintsBeforeReturning() {
    Setup s;
    s.Load("あいう");
    s.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.page));
    const int before = s.page.paints;
    s.display.PaintPageNow(PaintKind::TextOnly);
    QCOMPARE(s.page.paints, before + 1);
  }

  void failedImeRequestStopsAllLaterOnes() {
    Setup s;
    ScriptedIme ime(*s.ed, s.page, s.fonts);
    QVERIFY(ime.OpenIme());
    ime.failWith = 7;
    QVERIFY(!ime.PlaceImeWindow());  // the font request fails, the window request is not made
    QCOMPARE(ime.sent, (std::vector<ImeBridge::Request>{ImeBridge::Request::Open, ImeBridge::Request::SetFont}));
    QCOMPARE(ime.Status(), std::int16_t{7});
    QVERIFY(!ime.CloseIme());
    QVERIFY(!ime.OpenIme());
    QCOMPARE(ime.sent.size(), std::size_t{2});
  }

  void withoutARequestBlockNothingIsSent() {
    Setup s;
    s.ed->work.imeRequest.reset();
    ScriptedIme ime(*s.ed, s.page, s.fonts);
    QVERIFY(!ime.OpenIme());
    QVERIFY(!ime.PlaceImeWindow());
    QVERIFY(ime.sent.empty());
    QCOMPARE(ime.Status(), std::int16_t{-1});
  }

  void imeFollowsTheFocus() {
    Setup s;
    ImeBridge& ime = s.display.Ime();
    QVERIFY(ime.OpenIme());
    QVERIFY(s.page.testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(ime.Query(Qt::ImEnabled).toBool(), true);
    QVERIFY(ime.CloseIme());
    QVERIFY(!s.page.testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(ime.Status(), std::int16_t{0});
    ime.ReleaseIme();
    QCOMPARE(ime.Status(), std::int16_t{-1});
    QVERIFY(!s.ed->work.imeRequest);
  }

  void candidateRectangleStandsLeftOfTheLine() {
    Setup s;
    s.ed->state.caretLine = 4;
    s.ed->state.caretCell = 6;
    const QRect r = s.display.Ime().Query(Qt::ImCursorRectangle).toRect();
    QVERIFY(r.isValid() && !r.isEmpty());
    const PageGeometry& g = s.ed->geometry;
    QCOMPARE(r.bottom() + 1, int{g.charY[6]});
    QVERIFY(r.left() - 27 < g.ruleX[20 - 4 - 1]);
  }

  // Of the popups on the screen, the list is the one hanging from the rectangle or flipped above it.
  void candidateListIsThePopupPlacedFromTheRectangle() {
    const QRect anchor(700, 300, 19, 21);  // bottom edge at y 320
    const struct {
      std::vector<QRect> popups;
      QRect list;
    } cases[] = {
        {{}, QRect()},
        {{QRect(673, 321, 263, 208)}, QRect(673, 321, 263, 208)},  // below, begun left of it
        {{QRect(700, 321, 111, 112)}, QRect(700, 321, 111, 112)},  // below, at its left
        {{QRect(673, 92, 263, 208)}, QRect(673, 92, 263, 208)},    // flipped: its bottom at the top
        {{QRect(0, 0, 300, 30), QRect(640, 330, 263, 208)}, QRect(640, 330, 263, 208)},  // a panel far off
        {{QRect(640, 700, 263, 208)}, QRect()},                                          // far below: another program's
        {{QRect(3000, 321, 263, 208)}, QRect()},                                         // far aside
        {{QRect(640, 340, 200, 50), QRect(640, 322, 263, 208)}, QRect(640, 322, 263, 208)},  // the nearer
    };
    for (const auto& c : cases) QCOMPARE(PopupPlacedFrom(c.popups, anchor), c.list);
  }

  void preeditRunsDownTheCaretLine() {
    Setup s;
    s.Load("あいうえお");
    s.display.BuildGlyphCaches();
    s.ed->state.caretLine = 0;
    s.ed->state.caretCell = 2;
    s.display.MoveEditCaret();
    s.display.CreateEditCaret();
    const QImage before = s.Render();
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    const QList<QInputMethodEvent::Attribute> attrs{
        {QInputMethodEvent::TextFormat, 0, 2, underline},
        {QInputMethodEvent::Cursor, 2, 1, QVariant()},
    };
    QInputMethodEvent event(QString::fromUtf8("「に"), attrs);
    s.display.Ime().SetPreedit(event);
    QVERIFY(s.display.Ime().Composing());
    const QImage after = s.Render();
    const PageGeometry& g = s.ed->geometry;
    const QRect first(g.charX[0], g.charY[2], g.cellWidth, g.cellHeight);
    const QRect second(g.charX[0], g.charY[3], g.cellWidth, g.cellHeight);
    // The caret box is not inverted while composing: the string stands there instead, 「 in its vertical form.
    QVERIFY(after.copy(first) != before.copy(first));
    const QImage* cache = s.display.Caches().Image(GlyphCache::Special);
    const QRect slot = s.display.Caches().SlotRect(GlyphCache::Special, 30);
    QVERIFY(MeanDifference(after.copy(first), cache->copy(slot)) < 10);
    QVERIFY(!InkBox(after, second, s.Background()).isEmpty());
    // Underlined on the right; the rectangle for the candidate window now lies left of the line.
    const int side = g.charX[0] + g.cellWidth + 1;
    QVERIFY(after.pixel(side, g.charY[2] + 4) != s.Background());
    QVERIFY(s.display.Ime().CursorRectangle().bottom() + 1 == g.charY[2]);
    s.display.Ime().ClearPreedit();
    QVERIFY(!s.display.Ime().Composing());
  }
};

QTEST_MAIN(TestPagePainting)
#include "test_page_painting.moc"
