#include "platform/BodyGlyphs.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <hb-ot.h>
#include <hb.h>

#include "core/Cp932.h"
#include "core/TextBuffer.h"
#include "platform/DrawnChars.h"
#include "platform/GlyphBatch.h"
#include "platform/HbFace.h"

namespace rxm {
namespace {

// The characters drawText gets for code: one, or two for a pair of half-width bytes.
int CharsOf(int code, char32_t out[2]) {
  if (code >= 0x10000) {
    out[0] = PrintableChar(Cp932ByteToUnicode(static_cast<std::uint8_t>(code - 0x10000)));
    return 1;
  }
  const auto a = static_cast<std::uint8_t>(code >> 8);
  const auto b = static_cast<std::uint8_t>(code);
  if (IsLeadByte(a)) {
    out[0] = PrintableChar(Cp932CharToUnicode(a, b));
    return 1;
  }
  out[0] = PrintableChar(Cp932ByteToUnicode(a));
  out[1] = PrintableChar(Cp932ByteToUnicode(b));
  return 2;
}

// The scripts of code page 932's characters, and the languages Qt may shape them in.
constexpr hb_script_t kScripts[] = {HB_SCRIPT_COMMON,   HB_SCRIPT_INHERITED, HB_SCRIPT_LATIN,
                                    HB_SCRIPT_GREEK,    HB_SCRIPT_CYRILLIC,  HB_SCRIPT_HAN,
                                    HB_SCRIPT_HIRAGANA, HB_SCRIPT_KATAKANA,  HB_SCRIPT_UNKNOWN};

// Every glyph a lookup of left-to-right shaping can start from, in any of those scripts: any other glyph
// alone comes out of shaping as it went in, at the origin.
hb_set_t* ShapedGlyphs(hb_face_t* face) {
  hb_set_t* glyphs = hb_set_create();
  hb_set_t* lookups = hb_set_create();
  const hb_language_t languages[] = {hb_language_get_default(), hb_language_from_string("ja", -1)};
  for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
    hb_set_clear(lookups);
    for (const hb_script_t script : kScripts) {
      for (const hb_language_t language : languages) {
        hb_segment_properties_t props = HB_SEGMENT_PROPERTIES_DEFAULT;
        props.direction = HB_DIRECTION_LTR;
        props.script = script;
        props.language = language;
        hb_shape_plan_t* plan = hb_shape_plan_create_cached(face, &props, nullptr, 0, nullptr);
        hb_ot_shape_plan_collect_lookups(plan, table, lookups);
        hb_shape_plan_destroy(plan);
      }
    }
    for (hb_codepoint_t lookup = HB_SET_VALUE_INVALID; hb_set_next(lookups, &lookup);)
      hb_ot_layout_lookup_collect_glyphs(face, table, lookup, nullptr, glyphs, nullptr, nullptr);
  }
  hb_set_destroy(lookups);
  return glyphs;
}

// The same face as far as drawing goes.
bool SameFace(const QRawFont& a, const QRawFont& b) {
  return a == b || (a.familyName() == b.familyName() && a.styleName() == b.styleName() &&
                    a.pixelSize() == b.pixelSize() && a.weight() == b.weight() && a.style() == b.style());
}

}  // namespace

BodyGlyphs::BodyGlyphs(const QFont& body) : body_(body), index_(kCodes, kUnknown) {
  faces_.push_back({QRawFont::fromFont(body_), nullptr, nullptr});
  // Qt draws the lines of a decorated font over the whole string, from the metrics of the first face.
  usable_ = faces_[0].raw.isValid() && !body_.underline() && !body_.strikeOut() && !body_.overline();
  // Spacing, capitals and stretch left as they are: drawText then moves the pen by the glyphs' advances.
  composable_ = usable_ && !(body_.resolveMask() & (QFont::LetterSpacingResolved | QFont::WordSpacingResolved |
                                                    QFont::CapitalizationResolved | QFont::StretchResolved));
  const QStringList families = body_.families();
  if (families.size() > 1) {
    QFont second(body_);
    second.setFamilies({families[1]});
    second.setStyleStrategy(QFont::NoFontMerging);
    second_ = QRawFont::fromFont(second);
  }
  if (!second_.isValid()) fallback_ = Fallback::Differs;
}

BodyGlyphs::~BodyGlyphs() {
  for (FaceData& f : faces_) {
    hb_font_destroy(f.hb);
    hb_set_destroy(f.shaped);
  }
  hb_buffer_destroy(buffer_);
}

std::unique_ptr<GlyphBatch> BodyGlyphs::TakeBatch() const {
  if (!usable_ || batchOut_) return nullptr;
  batchOut_ = true;
  return spare_ ? std::move(spare_) : std::make_unique<GlyphBatch>();
}

void BodyGlyphs::ReturnBatch(std::unique_ptr<GlyphBatch> batch) const {
  batchOut_ = false;
  spare_ = std::move(batch);
}

BodyCell* BodyGlyphs::Miss(int code) const {
  if (index_[static_cast<std::size_t>(code)] == kUnknown) Fill(std::span<const int>(&code, 1));
  const std::uint32_t i = index_[static_cast<std::size_t>(code)];
  return i >= kFirstCell ? &cells_[i - kFirstCell] : nullptr;
}

void BodyGlyphs::Fill(std::span<const int> codes) const {
  std::vector<int> single;      // codes of one character, looked up in the faces' character maps
  std::vector<char16_t> chars;  // their characters
  for (const int code : codes) {
    if (code < 0 || static_cast<std::size_t>(code) >= kCodes || index_[static_cast<std::size_t>(code)] != kUnknown)
      continue;
    char32_t c[2];
    const int n = CharsOf(code, c);
    if (!usable_) {
      index_[static_cast<std::size_t>(code)] = kDrawText;
    } else if (n == 1 && c[0] <= 0xFFFF) {
      index_[static_cast<std::size_t>(code)] = kDrawText;  // until it is stored; marks it taken
      single.push_back(code);
      chars.push_back(static_cast<char16_t>(c[0]));
    } else {
      Shape(code, c, n);
    }
  }
  if (single.empty()) return;
  std::vector<quint32> glyphs(single.size());
  int count = static_cast<int>(glyphs.size());
  faces_[0].raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(chars.data()), count, glyphs.data(), &count);
  std::vector<std::size_t> lacking;  // what face 0 has no glyph for
  for (std::size_t i = 0; i < single.size(); ++i) {
    const char32_t ch = chars[i];
    if (glyphs[i] == 0) {
      lacking.push_back(i);
    } else if (Unshaped(faces_[0], ch, glyphs[i])) {
      StoreOne(single[i], 0, glyphs[i]);
    } else {
      Shape(single[i], &ch, 1);
    }
  }
  // Qt tries the font's other families before the system's fallbacks; the first one shaped tells whether
  // that holds here.
  for (const std::size_t i : lacking) {
    const char32_t ch = chars[i];
    const quint32 glyph =
        fallback_ == Fallback::Differs ? 0 : second_.glyphIndexesForString(QString(QChar(ch))).value(0);
    if (glyph == 0 || fallback_ == Fallback::Unknown) {
      Shape(single[i], &ch, 1);
      if (glyph != 0) {
        const std::uint32_t at = index_[static_cast<std::size_t>(single[i])];
        const BodyCell* c = at >= kFirstCell ? &cells_[at - kFirstCell] : nullptr;
        const bool agrees = c && c->count == 1 && c->glyph[0] == glyph && c->pos[0] == QPointF() &&
                            SameFace(faces_[c->face[0]].raw, second_);
        fallback_ = agrees ? Fallback::Agrees : Fallback::Differs;
        if (agrees) secondIndex_ = c->face[0];
      }
    } else if (Unshaped(faces_[static_cast<std::size_t>(secondIndex_)], ch, glyph)) {
      StoreOne(single[i], secondIndex_, glyph);
    } else {
      Shape(single[i], &ch, 1);
    }
  }
}

void BodyGlyphs::Shape(int code, const char32_t* chars, int n) const {
  index_[static_cast<std::size_t>(code)] = kDrawText;
  QTextLayout layout(QString::fromUcs4(chars, n), body_);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  BodyCell cell;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const int face = FaceIndex(run.rawFont());
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype k = 0; k < ids.size(); ++k) {
      if (face < 0 || cell.count == BodyCell::kMaxGlyphs) return;
      cell.face[cell.count] = static_cast<std::uint8_t>(face);
      cell.glyph[cell.count] = ids[k];
      cell.pos[cell.count] = positions[k] - QPointF(0, line.ascent());
      ++cell.count;
    }
  }
  Store(code, cell);
}

int BodyGlyphs::Compose(std::string_view cp932, PlacedCell (&out)[kMaxPlaced], int* width) const {
  if (!composable_) return -1;
  // The characters as DrawnChars reads them, each as the code of a one-cell string.
  int codes[kMaxPlaced];
  int n = 0;
  for (std::size_t i = 0; i < cp932.size(); ++i, ++n) {
    if (n == kMaxPlaced) return -1;
    const auto b = static_cast<std::uint8_t>(cp932[i]);
    codes[n] = IsLeadByte(b) && i + 1 < cp932.size() ? b << 8 | static_cast<std::uint8_t>(cp932[++i]) : 0x10000 + b;
  }
  // Drawn in one script, the string is one font engine's: each character gets the face it gets alone, and
  // no glyph that shaping could change in context means each stays as it is, one advance after the other.
  int script = -1;
  for (int k = 0; k < n; ++k) {
    if (!Find(codes[k])) return -1;
    BodyCell& cell = cells_[index_[static_cast<std::size_t>(codes[k])] - kFirstCell];
    if (cell.joins == BodyCell::Joins::Unknown) JudgeJoins(codes[k], cell);
    if (cell.joins != BodyCell::Joins::Yes || (script >= 0 && cell.script != script)) return -1;
    script = cell.script;
  }
  int x = 0;  // in 64ths of a pixel, summed as Qt sums them
  for (int k = 0; k < n; ++k) {
    out[k] = {Find(codes[k]), x / 64.0};  // all found above: nothing is added that would move them
    x += out[k].cell->advance;
  }
  *width = (x + 32) >> 6;  // horizontalAdvance rounds the sum so
  return n;
}

void BodyGlyphs::JudgeJoins(int code, BodyCell& cell) const {
  cell.joins = BodyCell::Joins::No;
  char32_t ch[2];
  if (CharsOf(code, ch) != 1 || cell.count != 1 || cell.pos[0] != QPointF()) return;
  switch (QChar::category(ch[0])) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned: return;  // joins its neighbours in shaping, or is hidden by it
    default: break;
  }
  const std::size_t f = cell.face[0];
  PrepareShaping(faces_[f]);
  if (faces_[f].otherLayout || hb_set_has(faces_[f].shaped, cell.glyph[0])) return;
  // The advance Qt's shaper gets from the engine, in its 64ths of a pixel.
  QPointF advance;
  if (!faces_[f].raw.advancesForGlyphIndexes(&cell.glyph[0], &advance, 1, QRawFont::SeparateAdvances)) return;
  int fixed = qRound(advance.x() * 64);
  if (fixed / 64.0 != advance.x() || fixed < 0 || advance.y() != 0) return;
  if (fixed % 64 != 0) {
    // The shaper rounds a fraction off where the engine cannot place glyphs between pixels: ask it once.
    if (faces_[f].rounding == Rounding::Unknown) {
      const Rounding rounding = ProbeRounding(cell, ch[0], fixed);  // may add a face
      faces_[f].rounding = rounding;
    }
    if (faces_[f].rounding == Rounding::Unknown) return;
    if (faces_[f].rounding == Rounding::Whole) fixed = (fixed + 32) & -64;
  }
  // Scripts up to Latin share the common script's engine.
  const QChar::Script script = QChar::script(ch[0]);
  cell.script = static_cast<std::uint8_t>(script <= QChar::Script_Latin ? QChar::Script_Common : script);
  cell.advance = fixed;
  cell.joins = BodyCell::Joins::Yes;
}

BodyGlyphs::Rounding BodyGlyphs::ProbeRounding(const BodyCell& cell, char32_t ch, int fixed) const {
  const char32_t twice[] = {ch, ch};
  QTextLayout layout(QString::fromUcs4(twice, 2), body_);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1 || FaceIndex(runs[0].rawFont()) != cell.face[0]) return Rounding::Unknown;
  const QList<QPointF> at = runs[0].positions();
  if (at.size() != 2 || runs[0].glyphIndexes() != QList<quint32>{cell.glyph[0], cell.glyph[0]})
    return Rounding::Unknown;
  const qreal step = at[1].x() - at[0].x();
  if (step == fixed / 64.0) return Rounding::Exact;
  if (step == ((fixed + 32) & -64) / 64.0) return Rounding::Whole;
  return Rounding::Unknown;
}

void BodyGlyphs::PrepareShaping(FaceData& face) const {
  if (face.hb) return;
  hb_face_t* hbFace = CreateHbFace(face.raw);
  face.hb = hb_font_create(hbFace);
  face.shaped = ShapedGlyphs(hbFace);
  hb_face_destroy(hbFace);  // the font keeps its own reference
  // Old kerning is applied by HarfBuzz and Qt without any lookup; AAT tables move glyphs by their own rules.
  for (const char* tag : {"kern", "kerx", "morx", "mort", "trak"})
    face.otherLayout = face.otherLayout || !face.raw.fontTable(tag).isEmpty();
}

bool BodyGlyphs::Unshaped(FaceData& face, char32_t ch, quint32 glyph) const {
  PrepareShaping(face);
  if (!hb_set_has(face.shaped, glyph)) return true;
  // A glyph some lookup starts from: shape it alone to see whether one applies.
  if (!buffer_) buffer_ = hb_buffer_create();
  hb_buffer_clear_contents(buffer_);
  const auto cp = static_cast<std::uint32_t>(ch);
  hb_buffer_add_utf32(buffer_, &cp, 1, 0, 1);
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer_, hb_unicode_script(hb_unicode_funcs_get_default(), ch));
  hb_buffer_set_language(buffer_, hb_language_get_default());
  hb_shape(face.hb, buffer_, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  return count == 1 && info[0].codepoint == glyph && pos[0].x_offset == 0 && pos[0].y_offset == 0;
}

int BodyGlyphs::FaceIndex(const QRawFont& raw) const {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].raw == raw) return static_cast<int>(i);
  if (faces_.size() > 0xFF) return -1;
  faces_.push_back({raw, nullptr, nullptr});
  return static_cast<int>(faces_.size() - 1);
}

void BodyGlyphs::Store(int code, const BodyCell& cell) const {
  cells_.push_back(cell);
  index_[static_cast<std::size_t>(code)] = kFirstCell + static_cast<std::uint32_t>(cells_.size() - 1);
}

void BodyGlyphs::StoreOne(int code, int face, quint32 glyph) const {
  BodyCell cell;
  cell.count = 1;
  cell.face[0] = static_cast<std::uint8_t>(face);
  cell.glyph[0] = glyph;
  Store(code, cell);
}

void BodyGlyphs::MeasureInk(BodyCell& cell) const {
  QRectF bounds;
  for (int k = 0; k < cell.count; ++k) bounds |= Face(cell.face[k]).boundingRect(cell.glyph[k]).translated(cell.pos[k]);
  cell.ink = bounds.isEmpty() ? QRect() : bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
  cell.inkKnown = true;
}

}  // namespace rxm
