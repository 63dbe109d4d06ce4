/*
 * Builds a page's drawing as PDF operators appended to one string, which Bytes hands out.
 * Coordinates, widths and colours go through Number, which ends each with a space, and Color,
 * which writes only a change from the remembered colour. Those remembered colours and the line
 * width must match what a viewer has in force at that point of the stream, so Clear puts them back
 * when a new page starts.
 */
#include "print/PdfContent.h"

#include <cmath>
#include <charconv>
#include <cstdio>
#include <map>

namespace rxm {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendCode(std::string& out, std::uint16_t code) {
  out += '<';
  out += kHex[code >> 12];
  out += kHex[(code >> 8) & 0xF];
  out += kHex[(code >> 4) & 0xF];
  out += kHex[code & 0xF];
  out += '>';
}

// The gap found most often between a glyph's advance and the next glyph along the line, in points.
double UsualGap(std::span<const PdfGlyph> glyphs, bool vertical) {
  std::map<long long, int> counts;
  // Gaps are counted as whole hundredths of a point, so tiny floating-point differences share one
  // count. Vertical glyphs at y 0, -12 and -24 with advance -10 give -2 twice, key -200, and the
  // result is -2. Fewer than two glyphs give 0.
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    const PdfGlyph& a = glyphs[i - 1];
    const PdfGlyph& b = glyphs[i];
    if (std::fabs(vertical ? b.x - a.x : b.y - a.y) > 0.0005) continue;
    const double gap = (vertical ? b.y - a.y : b.x - a.x) - a.advance;
    ++counts[std::llround(gap * 100)];
  }
  long long best = 0;
  int most = 0;
  for (const auto& [gap, n] : counts) {
    // The map runs from the lowest gap up, so on a tie the lowest one stays.
    if (n > most) {
      most = n;
      best = gap;
    }
  }
  return static_cast<double>(best) / 100;
}

}  // namespace

void AppendUtf16Hex(std::string& out, char32_t c) {
  const auto unit = [&out](unsigned u) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
  };
  if (c >= 0x10000) {
    // A character past U+FFFF becomes a surrogate pair: U+20BB7 leaves 0x10BB7, written D842 DFB7.
    c -= 0x10000;
    unit(0xD800 + (c >> 10));
    unit(0xDC00 + (c & 0x3FF));
  } else {
    unit(c);
  }
}

void AppendPdfNumber(std::string& out, double v) {
  // Working in whole thousandths avoids exponents, which PDF does not accept, and a value such as
  // -0.0004 becomes 0 without a sign.
  long long n = std::llround(v * 1000);
  if (n < 0) {
    out += '-';
    n = -n;
  }
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n / 1000).ptr;
  out.append(digits, static_cast<std::size_t>(end - digits));
  const int frac = static_cast<int>(n % 1000);
  if (frac == 0) return;
  const char f[4] = {'.', static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                     static_cast<char>('0' + frac % 10)};
  // Trailing zeros go: 12.34 has frac 340, so ".340" is cut to ".34". frac is not 0 here, so the
  // loop stops before the point.
  int len = 4;
  while (f[len - 1] == '0') --len;
  out.append(f, static_cast<std::size_t>(len));
}

void PdfContent::Number(double v) {
  AppendPdfNumber(out_, v);
  out_ += ' ';
}

void PdfContent::Clear() {
  out_.clear();
  // Black and width 1 are what a PDF page starts with, so a first black line needs no colour
  // operator.
  stroke_ = 0;
  fill_ = 0;
  width_ = 1;
}

void PdfContent::Color(std::uint32_t rgb, bool stroke) {
  std::uint32_t& set = stroke ? stroke_ : fill_;
  if (set == rgb) return;
  set = rgb;
  Number(((rgb >> 16) & 0xFF) / 255.0);
  Number(((rgb >> 8) & 0xFF) / 255.0);
  Number((rgb & 0xFF) / 255.0);
  out_ += stroke ? "RG\n" : "rg\n";
}

void PdfContent::Stroke(double x0, double y0, double x1, double y1, double width, std::uint32_t rgb) {
  Color(rgb, true);
  if (width != width_) {
    width_ = width;
    Number(width);
    out_ += "w\n";
  }
  Number(x0);
  Number(y0);
  out_ += "m ";
  Number(x1);
  Number(y1);
  out_ += "l S\n";
}

void PdfContent::Fill(std::span<const double, 8> p, std::uint32_t rgb, bool invert) {
  // Difference blending with white turns each colour component v into 1 - v. The blend state Inv
  // comes from the resources PdfFile::Finish writes, and q and Q keep it to this one shape.
  if (invert) {
    out_ += "q /Inv gs ";
    // No 24-bit colour equals ~0u, so Color is sure to write the white.
    fill_ = ~0u;
    Color(0xFFFFFF, false);
  } else {
    Color(rgb, false);
  }
  for (int i = 0; i < 4; ++i) {
    Number(p[2 * i]);
    Number(p[2 * i + 1]);
    out_ += i == 0 ? "m " : "l ";
  }
  out_ += invert ? "h f Q\n" : "h f\n";
  if (invert) fill_ = ~0u;  // the state before q is back, whatever it was
}

void PdfContent::Text(const std::string& font, double size, const PdfFrame& f, bool vertical, std::uint32_t rgb,
                      std::span<const PdfGlyph> glyphs) {
  // Without a glyph no TJ array would be opened, yet the end of the method closes one.
  if (glyphs.empty()) return;
  out_ += "BT\n";
  Color(rgb, false);
  out_ += '/';
  out_ += font;
  out_ += ' ';
  Number(size);
  out_ += "Tf\n";
  // The usual gap between neighbours is the character spacing, so that a reader sees each glyph reach the
  // next and takes the line for one word; the rest is adjusted glyph by glyph.
  const double spacing = UsualGap(glyphs, vertical);
  Number(spacing);
  out_ += "Tc\n";
  bool open = false;  // a TJ array is being written
  double penU = 0, penV = 0;
  constexpr double kSame = 0.0005;
  for (const PdfGlyph& g : glyphs) {
    const double across = vertical ? g.x - penU : g.y - penV;
    if (!open || std::fabs(across) > kSame) {
      if (open) out_ += "] TJ\n";
      Number(f.a);
      Number(f.b);
      Number(f.c);
      Number(f.d);
      // Tm takes page coordinates, so the glyph's place is put through the frame as well as the
      // axes.
      Number(f.a * g.x + f.c * g.y);
      Number(f.b * g.x + f.d * g.y);
      out_ += "Tm [";
      open = true;
      penU = g.x;
      penV = g.y;
    } else {
      // The pen moves back by the number in thousandths of the size: forward is negative.
      const double along = vertical ? g.y - penV : g.x - penU;
      // At size 10, a glyph 0.5 points further along gives -50.
      const double adjust = -along * 1000 / size;
      // A smaller adjustment would print as 0. The pen is then left as it is, so the small
      // differences add up until one is worth writing.
      if (std::fabs(adjust) >= 0.0005) {
        AppendPdfNumber(out_, adjust);
        if (vertical) penV = g.y; else penU = g.x;
      }
    }
    AppendCode(out_, g.code);
    // This follows the viewer's own pen, which moves by the font's declared width plus Tc;
    // g.advance has to agree with that width or later glyphs drift.
    if (vertical) penV += g.advance + spacing; else penU += g.advance + spacing;
  }
  out_ += "] TJ\nET\n";
}

void PdfContent::BeginActualText(std::u32string_view text) {
  out_ += "/Span << /ActualText <FEFF";
  for (const char32_t c : text) AppendUtf16Hex(out_, c);
  out_ += "> >> BDC\n";
}

void PdfContent::EndActualText() { out_ += "EMC\n"; }

}  // namespace rxm
