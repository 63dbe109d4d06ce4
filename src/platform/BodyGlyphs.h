// The glyphs the body font draws each cell's code with, found once per code, so that a page is drawn
// as a few glyph runs instead of one shaped string per cell.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRect>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct hb_buffer_t;
struct hb_font_t;
struct hb_set_t;

namespace rxm {

class GlyphBatch;

// What QPainter::drawText draws for one cell's code: its glyphs, each in one of the faces Qt picked for
// its character, placed from the text origin on the baseline.
struct BodyCell {
  static constexpr int kMaxGlyphs = 2;
  int count = 0;
  std::uint8_t face[kMaxGlyphs] = {};  // BodyGlyphs::Face
  quint32 glyph[kMaxGlyphs] = {};
  QPointF pos[kMaxGlyphs];
  QRect ink;              // the glyphs' bounds with a pixel for antialiasing, from the origin; valid with inkKnown
  bool inkKnown = false;  // measured when the cell is first drawn: the warm-up stays cheap
  // Whether the glyph stands unchanged inside any string of its script: judged when first composed.
  enum class Joins : std::uint8_t { Unknown, Yes, No };
  Joins joins = Joins::Unknown;
  std::uint8_t script = 0;  // the script whose font engine drawText takes for it; with Joins::Yes
  int advance = 0;          // how far drawText's pen moves past it, in 64ths of a pixel; with Joins::Yes
};

// A character of a composed string: its cell, with its origin this far right of the string's.
struct PlacedCell {
  const BodyCell* cell;
  qreal x;
};

class BodyGlyphs {
 public:
  explicit BodyGlyphs(const QFont& body);
  ~BodyGlyphs();
  BodyGlyphs(const BodyGlyphs&) = delete;
  BodyGlyphs& operator=(const BodyGlyphs&) = delete;

  // The code of a one-cell string: byte b is 0x10000 + b, bytes a and b are a << 8 | b; -1 for other strings.
  static int CodeOf(std::string_view cp932) {
    if (cp932.size() == 1) return 0x10000 + static_cast<std::uint8_t>(cp932[0]);
    if (cp932.size() == 2) return static_cast<std::uint8_t>(cp932[0]) << 8 | static_cast<std::uint8_t>(cp932[1]);
    return -1;
  }

  // The glyphs of code (CodeOf), found the first time it is asked for; null when only drawText draws it right:
  // a font with lines over, through or under its text, or a code shaped to more glyphs than a cell holds.
  // The cell stays valid until the next Find or Fill.
  const BodyCell* Find(int code) const {
    const std::uint32_t i = index_[static_cast<std::size_t>(code)];
    BodyCell* c = i >= kFirstCell ? &cells_[i - kFirstCell] : Miss(code);
    if (c && !c->inkKnown) MeasureInk(*c);
    return c;
  }
  // The cells of cp932's characters placed as drawText places them, and the string's width as
  // QFontMetrics::horizontalAdvance gives it; -1 when only drawText draws the string right. Holds up to
  // kMaxPlaced characters; the cells stay valid until the next Find or Fill.
  static constexpr int kMaxPlaced = 16;
  int Compose(std::string_view cp932, PlacedCell (&out)[kMaxPlaced], int* width) const;
  // Finds the glyphs of all codes not known yet in one go, cheaply wherever that gives drawText's glyphs.
  void Fill(std::span<const int> codes) const;

  const QRawFont& Face(int index) const { return faces_[static_cast<std::size_t>(index)].raw; }

  // The pending runs of a surface drawing with these glyphs, kept from one paint to the next with their
  // storage; null while another surface holds them.
  std::unique_ptr<GlyphBatch> TakeBatch() const;
  void ReturnBatch(std::unique_ptr<GlyphBatch> batch) const;

 private:
  struct FaceData {
    QRawFont raw;
    hb_font_t* hb = nullptr;     // for the few glyphs shaping may change; made on first need
    hb_set_t* shaped = nullptr;  // glyphs some lookup of horizontal shaping starts from
    bool otherLayout = false;    // tables beyond GSUB and GPOS that move glyphs in context (kern, AAT)
    enum class Rounding : std::uint8_t { Unknown, Exact, Whole } rounding = Rounding::Unknown;  // of advances
  };
  using Rounding = FaceData::Rounding;
  enum class Fallback { Unknown, Agrees, Differs };
  static constexpr std::uint32_t kUnknown = 0;
  static constexpr std::uint32_t kDrawText = 1;
  static constexpr std::uint32_t kFirstCell = 2;
  static constexpr std::size_t kCodes = 0x10000 + 0x100;

  BodyCell* Miss(int code) const;
  // Shapes the characters of code as drawText does.
  void Shape(int code, const char32_t* chars, int n) const;
  // Whether glyph is what shaping ch alone gives in face, at the origin.
  bool Unshaped(FaceData& face, char32_t ch, quint32 glyph) const;
  // Reads what shaping can change in face, the first time.
  void PrepareShaping(FaceData& face) const;
  // Judges whether code's cell can stand inside a string, once.
  void JudgeJoins(int code, BodyCell& cell) const;
  // Whether drawText's layout of ch twice moves the pen by the glyph's fractional advance or rounds it.
  Rounding ProbeRounding(const BodyCell& cell, char32_t ch, int fixed) const;
  int FaceIndex(const QRawFont& raw) const;
  void Store(int code, const BodyCell& cell) const;
  // Stores a glyph that stands at the origin alone.
  void StoreOne(int code, int face, quint32 glyph) const;
  void MeasureInk(BodyCell& cell) const;

  QFont body_;
  bool usable_ = false;                       // false: everything goes through drawText
  bool composable_ = false;                   // false: strings of more than a cell go through drawText
  mutable std::vector<std::uint32_t> index_;  // code to kUnknown, kDrawText or kFirstCell + cell
  mutable std::vector<BodyCell> cells_;
  mutable std::vector<FaceData> faces_;            // 0 is the body font's own face
  QRawFont second_;                                // the face of the body font's second family, if any
  mutable Fallback fallback_ = Fallback::Unknown;  // whether drawText takes second_ for what face 0 lacks
  mutable int secondIndex_ = -1;                   // second_ as drawText's layout gave it, in faces_
  mutable hb_buffer_t* buffer_ = nullptr;
  mutable std::unique_ptr<GlyphBatch> spare_;
  mutable bool batchOut_ = false;
};

}  // namespace rxm
