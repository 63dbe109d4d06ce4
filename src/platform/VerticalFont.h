// The vertical forms of the body font: the face Qt draws with, shaped top to bottom by HarfBuzz.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <unordered_map>

class QPainter;
struct hb_font_t;

namespace rxm {

// How a glyph stands in a vertical line.
enum class GlyphTurn {
  Upright,    // as the font gives it: a vertical form, or a character that stays upright (U, Tu)
  Clockwise,  // the horizontal glyph turned 90° clockwise: no vertical form and R or Tr
};

struct VerticalGlyph {
  quint32 glyph = 0;                    // glyph id to draw, in the face of VerticalFont::Face
  quint32 horizontalGlyph = 0;          // the character's ordinary glyph (0: the face lacks it)
  bool substituted = false;             // the font has a vertical form and glyph is it
  GlyphTurn turn = GlyphTurn::Upright;  // Clockwise only when not substituted
  QPointF offset;                       // from the vertical pen position to the glyph origin, pixels, y down
  qreal advance = 0;                    // vertical advance, pixels
};

class VerticalFont {
 public:
  // Takes the face Qt draws Japanese with for body and hands its own tables to HarfBuzz, so glyph ids
  // agree. The glyph box is the body font's full-width cell: MeasureFontWidth by MeasureFontHeight.
  explicit VerticalFont(const QFont& body);
  ~VerticalFont();
  VerticalFont(VerticalFont&&) noexcept;
  VerticalFont& operator=(VerticalFont&&) noexcept;

  // False when the face or its HarfBuzz font could not be had: the font "cannot be created".
  bool IsValid() const { return hbFont_ != nullptr; }

  // The glyph ch takes in a vertical line; meaningless unless IsValid.
  VerticalGlyph Shape(char32_t ch) const;

  // Draws ch as it stands in a vertical line, centred in a full-width cell box.
  void Draw(QPainter& painter, const QRectF& cellBox, char32_t ch, const QColor& color) const;

  // Where an upright glyph g (not Clockwise) has its origin when drawn centred in cellBox, as Draw draws it.
  QPointF UprightOrigin(const QRectF& cellBox, const VerticalGlyph& g) const;

  // Where a glyph drawn turned 90° clockwise in box has its origin: its baseline then runs down from there.
  QPointF TurnedOrigin(const QRectF& box, quint32 glyph) const;
  // The character's ordinary glyph, 0 when the face lacks it.
  quint32 NominalGlyph(char32_t ch) const;

  // Draws ch lying on its side (its horizontal glyph turned 90° clockwise), centred in box.
  void DrawSideways(QPainter& painter, const QRectF& box, char32_t ch, const QColor& color) const;

  // VertGlyphWidth and VertGlyphHeight: the box a vertical glyph is drawn in, the body's cell.
  std::int16_t VertGlyphWidth() const { return glyphWidth_; }
  std::int16_t VertGlyphHeight() const { return glyphHeight_; }

  // The face glyph ids refer to.
  const QRawFont& Face() const { return face_; }

 private:
  struct HbFontFree {
    void operator()(hb_font_t* font) const;
  };

  void DrawTurned(QPainter& painter, const QRectF& box, quint32 glyph, const QColor& color) const;

  QRawFont face_;                                  // what Qt draws the body font's Japanese with
  std::unique_ptr<hb_font_t, HbFontFree> hbFont_;  // the same face for HarfBuzz, scaled in font units
  qreal pixelsPerUnit_ = 0;                        // font units to pixels
  std::int16_t glyphWidth_ = 0;                    // VertGlyphWidth: the body font's full-width cell
  std::int16_t glyphHeight_ = 0;                   // VertGlyphHeight: its line height
};

// The glyphs of a vertical line as the paper draws them, each character shaped once: a single byte always
// lies on its side, its ordinary glyph turned.
class LineShapes {
 public:
  explicit LineShapes(const VerticalFont& font) : font_(font) {}
  const VerticalGlyph& Of(char32_t ch, bool singleByte);

 private:
  const VerticalFont& font_;
  std::unordered_map<char32_t, VerticalGlyph> shapes_;
};

}  // namespace rxm
