#include "platform/FontSubset.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <string_view>

#include "platform/HbFace.h"
#include "print/CffProgram.h"
#include "print/FontBounds.h"

namespace rxm {
namespace {

struct FaceRef {
  hb_face_t* face;
  ~FaceRef() { hb_face_destroy(face); }
};

struct BlobRef {
  hb_blob_t* blob;
  ~BlobRef() { hb_blob_destroy(blob); }
  std::string_view Bytes() const {
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    return {data, length};
  }
};

constexpr hb_tag_t kCff = HB_TAG('C', 'F', 'F', ' ');

std::int16_t Signed16(const char* p) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
}

bool HasTable(hb_face_t* face, hb_tag_t tag) { return BlobRef{hb_face_reference_table(face, tag)}.Bytes().size() > 0; }

std::optional<CffCharset> CharsetOf(hb_face_t* face) {
  const BlobRef table{hb_face_reference_table(face, kCff)};
  return ReadCffCharset(table.Bytes());
}

std::optional<PdfGlyphCodes> CodesOf(hb_face_t* face) {
  if (!face) return std::nullopt;
  if (HasTable(face, HB_TAG('g', 'l', 'y', 'f')) && HasTable(face, HB_TAG('l', 'o', 'c', 'a'))) return PdfGlyphCodes{};
  std::optional<CffCharset> charset = CharsetOf(face);
  if (!charset) return std::nullopt;
  return PdfGlyphCodes{true, charset->cidKeyed, std::move(charset->cids)};
}

// face cut to the glyphs drawn (code to glyph id) and glyph 0; null when it cannot be cut. With keepIds
// each glyph keeps its id, else they are numbered anew and drawn is told their new ids.
hb_face_t* Cut(hb_face_t* face, std::map<std::uint16_t, std::uint16_t>& drawn, bool keepIds) {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return nullptr;
  hb_set_t* keep = hb_subset_input_glyph_set(input);
  hb_set_add(keep, 0);
  for (const auto& [code, glyph] : drawn) hb_set_add(keep, glyph);
  // It shapes nothing, so the layout tables go.
  if (keepIds) hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                             HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
                             HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('n', 'a', 'm', 'e')})
    hb_set_add(drop, tag);
  hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face, input);
  hb_subset_input_destroy(input);
  if (!plan) return nullptr;
  const hb_map_t* ids = hb_subset_plan_old_to_new_glyph_mapping(plan);
  bool mapped = true;
  for (auto& [code, glyph] : drawn) {
    const hb_codepoint_t id = hb_map_get(ids, glyph);
    mapped = mapped && id <= 0xFFFF;
    glyph = static_cast<std::uint16_t>(id);
  }
  hb_face_t* subset = mapped ? hb_subset_plan_execute_or_fail(plan) : nullptr;
  hb_subset_plan_destroy(plan);
  return subset;
}

// The box around glyph 0 and the glyphs drawn, in font units (font at its own scale).
FontBox BoxOf(hb_font_t* font, const std::map<std::uint16_t, std::uint16_t>& drawn) {
  std::optional<FontBox> box;
  const auto add = [&box, font](hb_codepoint_t glyph) {
    hb_glyph_extents_t e{};
    if (!hb_font_get_glyph_extents(font, glyph, &e) || (e.width == 0 && e.height == 0)) return;
    const FontBox g{static_cast<std::int16_t>(e.x_bearing), static_cast<std::int16_t>(e.y_bearing + e.height),
                    static_cast<std::int16_t>(e.x_bearing + e.width), static_cast<std::int16_t>(e.y_bearing)};
    if (!box) {
      box = g;
      return;
    }
    box->xMin = std::min(box->xMin, g.xMin);
    box->yMin = std::min(box->yMin, g.yMin);
    box->xMax = std::max(box->xMax, g.xMax);
    box->yMax = std::max(box->yMax, g.yMax);
  };
  add(0);
  for (const auto& [code, glyph] : drawn) add(glyph);
  return box.value_or(FontBox{});
}

}  // namespace

std::optional<PdfGlyphCodes> PdfCodesOf(const QRawFont& face) {
  const FaceRef source{CreateHbFace(face)};
  return CodesOf(source.face);
}

bool PdfEmbeds(const QRawFont& face) {
  const FaceRef source{CreateHbFace(face)};
  const std::optional<PdfGlyphCodes> codes = CodesOf(source.face);
  if (!codes) return false;
  // Glyph 0 alone: a face hb-subset refuses is refused before anything is drawn.
  std::map<std::uint16_t, std::uint16_t> none;
  const FaceRef subset{Cut(source.face, none, !codes->cidKeyed)};
  return subset.face && (!codes->cff || CharsetOf(subset.face));
}

std::optional<PdfFontProgram> SubsetFont(const QRawFont& face, const std::map<std::uint16_t, std::uint16_t>& drawn) {
  const FaceRef source{CreateHbFace(face)};
  const std::optional<PdfGlyphCodes> codes = CodesOf(source.face);
  if (!codes) return std::nullopt;
  // TrueType and name-keyed CFF programs are addressed by glyph id: the glyphs keep theirs. A CID-keyed one
  // finds them by CID through its charset, which the cut keeps with each glyph: it numbers them anew, and
  // drops the empty places a large face would keep for every glyph it leaves out.
  std::map<std::uint16_t, std::uint16_t> cut = drawn;
  const FaceRef subset{Cut(source.face, cut, !codes->cidKeyed)};
  if (!subset.face) return std::nullopt;
  if (codes->cff) {
    // The codes were the source's CIDs: the cut program must lead a reader from each to its glyph.
    const std::optional<CffCharset> charset = CharsetOf(subset.face);
    if (!charset || !SelectsGlyphs(*charset, cut)) return std::nullopt;
  }
  hb_font_t* font = hb_font_create(source.face);
  const FontBox box = BoxOf(font, drawn);
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font, &extents);
  hb_font_destroy(font);
  PdfFontProgram p;
  if (codes->cidKeyed) {
    // The bare CFF program: readers built on FreeType (poppler) find a CID-keyed program's glyphs through its
    // charset only outside an OpenType wrapper, where they take the CID for the glyph id. Where the box does
    // not fit the old one's bytes, readers only place the glyphs less finely.
    p.outlines = PdfFontProgram::Outlines::CidCff;
    p.data = BlobRef{hb_face_reference_table(subset.face, kCff)}.Bytes();
    SetCffFontBBox(p.data, box);
  } else {
    p.outlines = codes->cff ? PdfFontProgram::Outlines::OpenTypeCff : PdfFontProgram::Outlines::TrueType;
    p.data = BlobRef{hb_face_reference_blob(subset.face)}.Bytes();
    if (!SetHeadBounds(p.data, box)) return std::nullopt;
  }
  if (p.data.empty()) return std::nullopt;

  p.unitsPerEm = static_cast<int>(hb_face_get_upem(source.face));
  p.ascent = extents.ascender;
  p.descent = extents.descender;
  const QByteArray head = face.fontTable("head");
  if (head.size() >= 44) {
    for (int i = 0; i < 4; ++i) p.bbox[i] = Signed16(head.constData() + 36 + 2 * i);
  }
  char name[128];
  unsigned size = sizeof name;
  if (hb_ot_name_get_utf8(source.face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name) > 0) {
    p.postScriptName = name;
  } else {
    p.postScriptName = face.familyName().toStdString();
  }
  return p;
}

}  // namespace rxm
