#include "platform/PdfPaperSurface.h"

#include <QFontMetrics>
#include <QImage>

#include <cmath>

#include "core/Cp932.h"
#include "core/TextBuffer.h"
#include "platform/QtSurface.h"

namespace rxm {
namespace {

std::uint32_t Rgb(ColorValue color) { return ToQColor(color).rgb() & 0xFFFFFFu; }

double Scale(const QTransform& t) { return std::hypot(t.m11(), t.m12()); }

}  // namespace

PdfPaperSurface::PdfPaperSurface(PdfContent& content, const VerticalFont& vertical, const QFont& horizontal,
                                 int fontHeight)
    : content_(content),
      vertical_(vertical),
      horizontal_(QRawFont::fromFont(horizontal)),
      // The ascent as the painter-drawn paper measures it, on a device of the printer's resolution.
      ascent_(static_cast<int>(std::lround(horizontal_.ascent()))),
      h_(fontHeight),
      size_(0),
      shapes_(vertical),
      // The job asked the faces whether a PDF embeds them; where it did not, the cut checks the codes.
      codes_{PdfCodesOf(vertical_.Face()).value_or(PdfGlyphCodes{}),
             PdfCodesOf(horizontal_).value_or(PdfGlyphCodes{})} {}

void PdfPaperSurface::SetCanvas(const QTransform& canvasToPage) {
  Flush();
  canvas_ = canvasToPage;
  turned_ = QTransform().rotate(-90) * canvas_;
  size_ = vertical_.Face().pixelSize() * Scale(canvas_);
}

PdfFrame PdfPaperSurface::FrameOf(Kind kind) const {
  const QTransform& t = kind == Kind::Vertical ? turned_ : canvas_;
  const double k = Scale(t);
  return {t.m11() / k, t.m12() / k, -t.m21() / k, -t.m22() / k};
}

QPointF PdfPaperSurface::RunPoint(Kind kind, QPointF p) const {
  const PdfFrame f = FrameOf(kind);
  const QPointF user = (kind == Kind::Vertical ? turned_ : canvas_).map(p);
  return {f.a * user.x() + f.b * user.y(), f.c * user.x() + f.d * user.y()};
}

void PdfPaperSurface::FillRect(const PixelRect& rect, ColorValue color) {
  Flush();
  const QRectF r = ToQRect(rect);
  const QPointF p[] = {canvas_.map(r.topLeft()), canvas_.map(r.topRight()), canvas_.map(r.bottomRight()),
                       canvas_.map(r.bottomLeft())};
  const double corners[8] = {p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(), p[3].x(), p[3].y()};
  content_.Fill(corners, Rgb(color));
}

void PdfPaperSurface::InvertRect(const PixelRect& rect) {
  Flush();
  const QRectF r = ToQRect(rect);
  const QPointF p[] = {canvas_.map(r.topLeft()), canvas_.map(r.topRight()), canvas_.map(r.bottomRight()),
                       canvas_.map(r.bottomLeft())};
  const double corners[8] = {p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(), p[3].x(), p[3].y()};
  content_.Fill(corners, 0xFFFFFF, true);
}

void PdfPaperSurface::Polyline(std::span<const PixelPoint> points, ColorValue color) {
  Flush();
  // As on the painter-drawn paper: a printer's pixel is tiny, so the ruled lines are a little wider.
  const double width = std::max(1, h_ / 24) * Scale(canvas_);
  for (std::size_t n = 1; n < points.size(); ++n) {
    const QPointF a = canvas_.map(QPointF(points[n - 1].x, points[n - 1].y));
    const QPointF b = canvas_.map(QPointF(points[n].x, points[n].y));
    content_.Stroke(a.x(), a.y(), b.x(), b.y(), width, Rgb(color));
  }
}

void PdfPaperSurface::Add(Kind kind, std::uint32_t rgb, int line, QPointF origin, quint32 glyph, char32_t ch,
                          QPointF pen) {
  // A quotation mark stands a little across from its line's boxes; the next line is a whole cell or more away.
  if (!runs_.empty() && std::abs(line - line_) >= h_) Flush();
  if (runs_.empty()) line_ = line;
  if (runs_.empty() || runs_.back().kind != kind || runs_.back().rgb != rgb) runs_.push_back({kind, rgb, {}});
  const int font = kind == Kind::Body ? 1 : 0;
  const QRawFont& face = Face(font);
  const auto id = static_cast<std::uint16_t>(glyph);
  const std::uint16_t code = codes_[font].Of(id);
  auto [it, fresh] = uses_[static_cast<std::size_t>(font)].glyphs.try_emplace(code);
  PdfFontUse::Glyph& use = it->second;
  if (fresh) {
    use.id = id;
    const QList<QPointF> advances = face.advancesForGlyphIndexes({glyph}, QRawFont::UseDesignMetrics);
    use.width = advances.isEmpty() ? 1000 : advances[0].x() * 1000 / face.pixelSize();
  }
  if (use.text.empty() && ch != 0) use.text = std::u32string(1, ch);
  const QPointF q = RunPoint(kind, origin);
  PdfGlyph g{code, q.x(), q.y(), use.width * size_ / 1000};
  if (kind == Kind::Vertical) {
    if (!use.vertical) {
      // The vertical origin at the top centre of the box: a line's glyphs then share one pen line.
      const QPointF v = (RunPoint(kind, pen) - q) * (1000 / size_);
      use.vertical = true;
      use.vx = v.x();
      use.vy = v.y();
    }
    g.x += use.vx * size_ / 1000;
    g.y += use.vy * size_ / 1000;
    g.advance = use.w1 * size_ / 1000;
  }
  runs_.back().glyphs.push_back(g);
  lineText_ += shown_ ? shown_ : ch;
  shown_ = 0;
}

void PdfPaperSurface::ShowsText(std::string_view cp932) {
  if (cp932.size() == 2)
    shown_ = Cp932CharToUnicode(static_cast<std::uint8_t>(cp932[0]), static_cast<std::uint8_t>(cp932[1]));
}

void PdfPaperSurface::DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                               ColorValue background) {
  const std::uint32_t rgb = Rgb(color);
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(cp932[i]);
    const bool pair = IsLeadByte(b) && i + 1 < cp932.size();
    char32_t ch = pair ? Cp932CharToUnicode(b, static_cast<std::uint8_t>(cp932[i + 1])) : Cp932ByteToUnicode(b);
    if (ch < 0x20 || ch == 0x7F || ch == kReplacementChar) ch = U' ';
    const int along = pair ? h_ : h_ / 2;
    if (opaque) FillRect({x, y, x + along, y + h_}, background);
    if (ch != U' ' && ch != U'\u3000') {
      if (font == FontRole::Body) {
        const QList<quint32> ids = horizontal_.glyphIndexesForString(QString::fromUcs4(&ch, 1));
        if (!ids.isEmpty()) Add(Kind::Body, rgb, y, QPointF(x, y + ascent_), ids[0], ch, {});
      } else {
        const VerticalGlyph& shape = shapes_.Of(ch, !pair);
        if (shape.turn == GlyphTurn::Upright) {
          // In the turned frame, canvas (x, y) is (-y, x); the box's top left is (-(y + h), x).
          const QRectF box(-(y + h_), x, h_, h_);
          Add(Kind::Vertical, rgb, y, vertical_.UprightOrigin(box, shape), shape.glyph, ch,
              QPointF(box.center().x(), box.top()));
        } else {
          const QPointF o = vertical_.TurnedOrigin(QRectF(0, 0, h_, along), shape.glyph);
          Add(Kind::Turned, rgb, y, QPointF(x + o.y(), y + h_ - o.x()), shape.glyph, ch, {});
        }
      }
    }
    x += along;
    if (pair) ++i;
  }
}

void PdfPaperSurface::DrawRun(Run& run) {
  bool vertical = run.kind == Kind::Vertical;
  if (vertical && run.glyphs.size() == 1) {
    // A glyph alone, such as a digit of the page number, whose neighbours stand across the lines: shown
    // from its horizontal origin, it reads with them in the order they are drawn.
    PdfGlyph& g = run.glyphs[0];
    const PdfFontUse::Glyph& use = uses_[0].glyphs.at(g.code);
    g.x -= use.vx * size_ / 1000;
    g.y -= use.vy * size_ / 1000;
    g.advance = use.width * size_ / 1000;
    vertical = false;
  }
  const int font = run.kind == Kind::Body ? 1 : 0;
  content_.Text(PdfFile::FontName(font, vertical), size_ * Face(font).pixelSize() / vertical_.Face().pixelSize(),
                FrameOf(run.kind), vertical, run.rgb, run.glyphs);
}

void PdfPaperSurface::Flush() {
  if (runs_.empty()) return;
  content_.BeginActualText(lineText_);
  for (Run& run : runs_) DrawRun(run);
  content_.EndActualText();
  runs_.clear();
  lineText_.clear();
}

}  // namespace rxm
