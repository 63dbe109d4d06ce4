#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "core/TextBuffer.h"
#include "platform/BodyGlyphs.h"
#include "platform/DrawnChars.h"
#include "platform/Fonts.h"
#include "platform/QtGlyphCaches.h"
#include "platform/QtSurface.h"
#include "render/Palette.h"

using namespace rxm;

namespace {

struct FontCase {
  const char* label;
  FontSpec spec;
};

// The default body font, a larger Japanese one, a Latin family whose Japanese comes from its fallback,
// and synthesised bold and italic.
const FontCase kFonts[] = {
    {"default", {"FixedSys", 0, 14, 0}},
    {"IPAexMincho 24", {"IPAexMincho", 0, 24, 0}},
    {"DejaVu Sans", {"DejaVu Sans", 0, 12, 0}},
    {"bold italic", {"ＭＳ 明朝", 0, 12, 0x03}},
    {"proportional", {"ＭＳ Ｐゴシック", 0, 16, 0}},
};

// Every single byte, every double-byte code and pairs of half-width bytes.
std::vector<std::string> AllCells() {
  std::vector<std::string> cells;
  for (int b = 0; b < 256; ++b) cells.emplace_back(1, static_cast<char>(b));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
    for (int trail = 0x3F; trail <= 0xFD; ++trail) cells.push_back({static_cast<char>(lead), static_cast<char>(trail)});
  }
  for (int a = 0x00; a < 0x100; a += 3)
    for (int b = 0x20; b < 0xE0; b += 5)
      if (!IsLeadByte(static_cast<std::uint8_t>(a))) cells.push_back({static_cast<char>(a), static_cast<char>(b)});
  return cells;
}

// One drawing step on a surface.
using Step = std::function<void(Surface&)>;

// What steps draw on an image, through a surface with or without glyph runs.
QImage Render(const QSize& size, const QFont& body, const BodyGlyphs* glyphs, const std::vector<Step>& steps) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  {
    QtSurface surface(p, body, nullptr, nullptr, glyphs);
    for (const Step& s : steps) s(surface);
  }
  return img;
}

// The first differing pixel, for the message.
QString FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("(%1, %2)").arg(x).arg(y);
  return {};
}

// Cells laid out in a grid of the font's cell, columns wide, drawn in colour.
std::vector<Step> GridOf(const std::vector<std::string>& cells, const QFont& font, int columns, ColorValue colour,
                         int* height) {
  const int w = MeasureFontWidth(font), h = MeasureFontHeight(font);
  std::vector<Step> steps;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int x = static_cast<int>(i % columns) * w, y = static_cast<int>(i / columns) * h;
    steps.push_back([=, &cells](Surface& s) { s.DrawText(x, y, cells[i], FontRole::Body, colour, false, 0); });
  }
  *height = static_cast<int>((cells.size() + columns - 1) / columns) * h;
  return steps;
}

// The status row's texts: the insert label, page numbers and caret positions, every pair of the characters
// they are made of, and a few strings that mix scripts or faces.
std::vector<std::string> StatusStrings() {
  std::vector<std::string> strings = {"\x91\x7D\x93\xFC",
                                      "0000",
                                      "0001",
                                      "0778",
                                      "9999",
                                      "001:001",
                                      "040:020",
                                      "999:999",
                                      "123:456",
                                      "A\x91\x7D",
                                      "\x91\x7D"
                                      "1",
                                      "1 2",
                                      "\xB1\xB2",
                                      "\x81\x40\x82\xA0",
                                      "Ta"};
  const std::string chars = "0123456789:";
  for (const char a : chars)
    for (const char b : chars) strings.push_back({a, b});
  return strings;
}

// Strings drawn one below the other in columns step apart, opaque or not: with a step short of their width,
// each background covers the glyphs before it.
std::vector<Step> StringsOf(const std::vector<std::string>& strings, const QFont& font, int step, bool opaque,
                            int* height) {
  const int h = MeasureFontHeight(font);
  constexpr int kRows = 32;
  std::vector<Step> steps;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    const int x = static_cast<int>(i / kRows) * step, y = static_cast<int>(i % kRows) * (h - 2);
    steps.push_back(
        [=, &strings](Surface& s) { s.DrawText(x, y, strings[i], FontRole::Body, 0x00402010, opaque, 0x00C0E0F0); });
  }
  *height = kRows * h;
  return steps;
}

}  // namespace

class TestBodyGlyphs : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Glyph runs draw every code exactly as drawText draws it by itself, warmed in one go or found one by one.
  void glyphRunsDrawEveryCodeAsDrawTextDoes() {
    const std::vector<std::string> cells = AllCells();
    for (const FontCase& fc : kFonts) {
      for (bool warmed : {true, false}) {
        const QFont font = BodyQFont(fc.spec);
        BodyGlyphs glyphs(font);
        if (warmed) {
          std::vector<int> codes;
          for (const std::string& c : cells) codes.push_back(BodyGlyphs::CodeOf(c));
          glyphs.Fill(codes);
        }
        int height = 0;
        const std::vector<Step> steps = GridOf(cells, font, 96, 0x00402010, &height);
        const QSize size(96 * MeasureFontWidth(font), height);
        const QImage plain = Render(size, font, nullptr, steps);
        const QImage runs = Render(size, font, &glyphs, steps);
        QVERIFY2(plain == runs, qPrintable(QStringLiteral("%1%2: first difference at %3")
                                               .arg(QString::fromLatin1(fc.label))
                                               .arg(warmed ? "" : " (unwarmed)")
                                               .arg(FirstDifference(plain, runs))));
      }
    }
  }

  // Strings of several characters, drawn with glyph runs wherever that is exact, look as drawText draws them,
  // background included.
  void stringsDrawAsDrawTextDoes() {
    const std::vector<std::string> strings = StatusStrings();
    for (const FontCase& fc : kFonts) {
      const QFont font = BodyQFont(fc.spec);
      const int w = MeasureFontWidth(font);
      for (const int step : {4 * w, w / 2 + 1}) {
        for (const bool opaque : {true, false}) {
          BodyGlyphs glyphs(font);
          int height = 0;
          const std::vector<Step> steps = StringsOf(strings, font, step, opaque, &height);
          const QSize size(static_cast<int>(strings.size() / 32 + 1) * step + 4 * w, height);
          const QImage plain = Render(size, font, nullptr, steps);
          const QImage runs = Render(size, font, &glyphs, steps);
          QVERIFY2(plain == runs, qPrintable(QStringLiteral("%1, step %2%3: first difference at %4")
                                                 .arg(QString::fromLatin1(fc.label))
                                                 .arg(step)
                                                 .arg(opaque ? " opaque" : "")
                                                 .arg(FirstDifference(plain, runs))));
        }
      }
    }
  }

  // Which strings are composed: the status texts in the default font and in a Latin font's Japanese
  // fallback; nothing from a face with old kerning, nor a string that mixes scripts.
  void whatIsComposed() {
    const struct {
      const char* font;
      const char* text;
      int count;
    } cases[] = {
        {"FixedSys", "\x91\x7D\x93\xFC", 2},
        {"FixedSys", "0778", 4},
        {"FixedSys", "001:040", 7},
        {"FixedSys",
         "\x91\x7D"
         "1",
         -1},
        {"DejaVu Sans", "12", -1},
        {"DejaVu Sans", "\x91\x7D\x93\xFC", 2},
        {"IPAexMincho", "\xB1\xB2", 2},
        {"FixedSys", "", 0},
    };
    for (const auto& c : cases) {
      const QFont font = BodyQFont({c.font, 0, 14, 0});
      const BodyGlyphs glyphs(font);
      PlacedCell placed[BodyGlyphs::kMaxPlaced];
      int width = -1;
      QCOMPARE(glyphs.Compose(c.text, placed, &width), c.count);
      if (c.count >= 0) {
        QString text;
        for (const DrawnChar& d : DrawnChars(c.text)) text += QString::fromUcs4(&d.ch, 1);
        QCOMPARE(width, QFontMetrics(font).horizontalAdvance(text));
      }
    }
  }

  // What is drawn between the text keeps its place above or below it, wherever it touches gathered glyphs.
  void otherDrawingKeepsItsOrder() {
    const QFont font = BodyQFont({"DejaVu Sans", 0, 20, 0});
    BodyGlyphs glyphs(font);
    const int w = MeasureFontWidth(font);
    const PixelPoint line[] = {{0, 10}, {3 * w, 14}, {3 * w, 2}};
    const std::vector<Step> steps = {
        [](Surface& s) { s.DrawText(0, 0, "\x8A\xBF", FontRole::Body, 0, false, 0); },     // 漢, the fallback face
        [](Surface& s) { s.DrawText(6, 2, "WA", FontRole::Body, 0x000000FF, false, 0); },  // overlapping, face 0
        [](Surface& s) {
          s.FillRect({4, 4, 12, 12}, 0x0000FF00);
        },                                                                                       // over both
        [](Surface& s) { s.DrawText(8, 0, "\x82\xA0", FontRole::Body, 0x00FF0000, false, 0); },  // あ over the fill
        [&](Surface& s) { s.Polyline(line, 0x00808080); },
        [](Surface& s) {
          s.InvertRect({10, 6, 30, 20});
        },
        [w](Surface& s) { s.DrawText(2 * w, 0, "\x8E\x9A", FontRole::Body, 0, false, 0); },    // 字, apart
        [w](Surface& s) { s.DrawText(2 * w, 4, "12", FontRole::Body, 0, true, 0x00C0C0C0); },  // opaque
        [w](Surface& s) {
          s.SetClip({0, 0, 2 * w, 40});
        },
        [w](Surface& s) { s.DrawText(w, 6, "\x8E\x9A", FontRole::Body, 0x000000FF, false, 0); },  // cut by the clip
    };
    // Every prefix: whatever the steps so far left pending is flushed by the surface's end.
    for (std::size_t n = 1; n <= steps.size(); ++n) {
      const std::vector<Step> prefix(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(n));
      const QImage plain = Render({4 * w, 40}, font, nullptr, prefix);
      const QImage runs = Render({4 * w, 40}, font, &glyphs, prefix);
      QVERIFY2(plain == runs,
               qPrintable(QStringLiteral("%1 steps: first difference at %2").arg(n).arg(FirstDifference(plain, runs))));
    }
  }

  // A surface's Flush puts the text on the painter before the caller's own drawing.
  void flushPutsTheTextUnderLaterPainting() {
    const QFont font = BodyQFont({"FixedSys", 0, 14, 0});
    BodyGlyphs glyphs(font);
    QImage plain(40, 30, QImage::Format_RGB32), runs(40, 30, QImage::Format_RGB32);
    for (QImage* img : {&plain, &runs}) {
      img->fill(Qt::white);
      QPainter p(img);
      QtSurface surface(p, font, nullptr, nullptr, img == &runs ? &glyphs : nullptr);
      surface.DrawText(0, 0, "\x8A\xBF", FontRole::Body, 0, false, 0);
      surface.Flush();
      p.fillRect(QRect(4, 4, 8, 8), Qt::red);  // as the caret is drawn after the page
    }
    QCOMPARE(runs, plain);
  }

  // What the cache holds for the codes with something special about them.
  void cellsOfSpecialCodes() {
    const QFont font = BodyQFont({"DejaVu Sans", 0, 12, 0});
    const BodyGlyphs glyphs(font);
    QVERIFY(glyphs.Find(BodyGlyphs::CodeOf(" ")));
    const BodyCell space = *glyphs.Find(BodyGlyphs::CodeOf(" "));
    QCOMPARE(space.count, 1);
    // Control bytes, bytes and double-byte codes without a character are spaces.
    for (const std::string& code : {std::string("\x01"), std::string("\x7F"), std::string("\x80"), std::string("\xFD"),
                                    std::string("\x81\x20"), std::string("\x85\x40")}) {
      const BodyCell* c = glyphs.Find(BodyGlyphs::CodeOf(code));
      QVERIFY(c && c->count == 1);
      QCOMPARE(c->glyph[0], space.glyph[0]);
      QCOMPARE(c->face[0], space.face[0]);
    }
    // A pair of half-width bytes is two glyphs side by side.
    QVERIFY(glyphs.Find(BodyGlyphs::CodeOf("AB")));
    const BodyCell pair = *glyphs.Find(BodyGlyphs::CodeOf("AB"));
    QCOMPARE(pair.count, 2);
    QVERIFY(pair.pos[1].x() > pair.pos[0].x());
    // Japanese comes from the family after the Latin one, Latin from the body's own face.
    const BodyCell* kanji = glyphs.Find(BodyGlyphs::CodeOf("\x8A\xBF"));
    QVERIFY(kanji && kanji->count == 1);
    QCOMPARE(glyphs.Face(kanji->face[0]).familyName(), QStringLiteral("IPAGothic"));
    QCOMPARE(glyphs.Face(pair.face[0]).familyName(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(BodyGlyphs::CodeOf(""), -1);
    QCOMPARE(BodyGlyphs::CodeOf("abc"), -1);
  }

  // Lines under or through the text are drawn over the whole string by drawText, so such fonts keep it.
  void decoratedFontsAreDrawnByDrawText() {
    for (std::uint8_t style : {0x04, 0x08}) {
      const QFont font = BodyQFont({"FixedSys", 0, 14, style});
      const BodyGlyphs glyphs(font);
      QVERIFY(!glyphs.Find(BodyGlyphs::CodeOf("\x8A\xBF")));
      int height = 0;
      const std::vector<std::string> cells = {"\x8A\xBF", "AB", "x"};
      const std::vector<Step> steps = GridOf(cells, font, 3, 0, &height);
      QCOMPARE(Render({60, height}, font, &glyphs, steps), Render({60, height}, font, nullptr, steps));
    }
  }
};

QTEST_MAIN(TestBodyGlyphs)
#include "test_body_glyphs.moc"
