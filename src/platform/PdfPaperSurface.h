// The print job's page surface on the program's own PDF writer: the same glyphs at the same places as the
// painter-drawn paper, each manuscript line one run of text whose glyphs map back to their characters.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QTransform>

#include <unordered_map>
#include <vector>

#include "core/Surface.h"
#include "print/PdfContent.h"
#include "print/PdfFile.h"
#include "platform/FontSubset.h"
#include "platform/VerticalFont.h"

namespace rxm {

class PdfPaperSurface : public Surface {
 public:
  // Fonts: 0 the vertical face (its vertical forms and turned glyphs), 1 the horizontal face.
  static constexpr int kFonts = 2;

  // Draws into content with vertical for FontRole::Vertical and horizontal for FontRole::Body, character
  // boxes fontHeight pixels; all of them must outlive the surface.
  PdfPaperSurface(PdfContent& content, const VerticalFont& vertical, const QFont& horizontal, int fontHeight);

  // Where the canvas's pixels land on the page, in points with y up; for the page about to be drawn.
  void SetCanvas(const QTransform& canvasToPage);

  void FillRect(const PixelRect& rect, ColorValue color) override;
  void InvertRect(const PixelRect& rect) override;
  void Polyline(std::span<const PixelPoint> points, ColorValue color) override;
  void DrawText(int x, int y, std::string_view cp932, FontRole font, ColorValue color, bool opaque,
                ColorValue background) override;
  void ShowsText(std::string_view cp932) override;
  void CopyGlyph(GlyphCache, int, PixelPoint) override {}
  // The paper's page is never clipped: its painter draws only inside the page.
  void SetClip(const PixelRect&) override {}

  // Ends the line being gathered; before the page ends.
  void Flush();

  const std::vector<PdfFontUse>& Uses() const { return uses_; }  // by font, each glyph by its code
  const QRawFont& Face(int font) const { return font == 0 ? vertical_.Face() : horizontal_; }

 private:
  enum class Kind { Vertical, Turned, Body };
  // Glyphs of one kind and colour, one text object.
  struct Run {
    Kind kind = Kind::Vertical;
    std::uint32_t rgb = 0;
    std::vector<PdfGlyph> glyphs;
  };
  // Adds glyph to the line's run of kind, starting a new run when the kind or colour changes and a new
  // line when line is another.
  void Add(Kind kind, std::uint32_t rgb, int line, QPointF origin, quint32 glyph, char32_t ch, QPointF pen);
  // frame's point p in the frame of a run of kind (points, y up, the glyph upright).
  QPointF RunPoint(Kind kind, QPointF p) const;
  PdfFrame FrameOf(Kind kind) const;

  PdfContent& content_;
  const VerticalFont& vertical_;
  QRawFont horizontal_;
  int ascent_;
  int h_;
  double size_;           // the glyphs' size in points
  QTransform canvas_;     // canvas pixels to page points
  QTransform turned_;     // the turned frame (upright vertical text) to page points
  LineShapes shapes_;                                   // each character shaped once
  PdfGlyphCodes codes_[kFonts];                         // how each font shows its glyphs
  std::vector<PdfFontUse> uses_{kFonts};
  void DrawRun(Run& run);
  // The line being gathered: its runs, the canvas's y of its boxes and the characters shown, in order.
  std::vector<Run> runs_;
  int line_ = 0;
  std::u32string lineText_;
  char32_t shown_ = 0;  // what the next character drawn shows a reader, when it is another
};

}  // namespace rxm
