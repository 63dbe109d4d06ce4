// A PDF page's content stream: ruled lines, filled shapes and runs of glyphs, in the page's points (y up).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rxm {

// A glyph of a run: its code in the font, where the pen stands when it is shown, in the run's own frame
// (points, y up, the glyph upright), and how far the font moves the pen along the writing direction after it
// (signed: down is negative in a vertical run).
struct PdfGlyph {
  std::uint16_t code = 0;
  double x = 0;
  double y = 0;
  double advance = 0;
};

// The run's frame on the page: user (x, y) = (a u + c v, b u + d v) for frame (u, v); a rotation or a flip.
struct PdfFrame {
  double a = 1, b = 0, c = 0, d = 1;
};

class PdfContent {
 public:
  // A straight line width points wide with flat ends.
  void Stroke(double x0, double y0, double x1, double y1, double width, std::uint32_t rgb);
  // The polygon of four corners filled; with invert, each pixel under it turned to its opposite colour.
  void Fill(std::span<const double, 8> corners, std::uint32_t rgb, bool invert = false);
  // One text object: the glyphs in order, in font resource font at size points. A vertical font moves its
  // pen down the frame's v axis, a horizontal one along u. A glyph off the pen's line starts a new line of
  // the object; along it, the pen is moved by adjustments, so a manuscript line stays one run.
  void Text(const std::string& font, double size, const PdfFrame& frame, bool vertical, std::uint32_t rgb,
            std::span<const PdfGlyph> glyphs);
  // What is drawn up to EndActualText shows text: readers copy and search it as one piece, in its order,
  // whatever the glyphs' places and faces.
  void BeginActualText(std::u32string_view text);
  void EndActualText();

  const std::string& Bytes() const { return out_; }
  void Clear();

 private:
  void Number(double v);
  void Color(std::uint32_t rgb, bool stroke);

  std::string out_;
  std::uint32_t stroke_ = 0;  // the colours and width set, so a page's grid sets them once
  std::uint32_t fill_ = 0;
  double width_ = 1;
};

// c in UTF-16BE hex digits, as PDF strings of text hold it.
void AppendUtf16Hex(std::string& out, char32_t c);

// v with at most three decimals, as PDF writes numbers.
void AppendPdfNumber(std::string& out, double v);

}  // namespace rxm
