#include "platform/FontSubset.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include "platform/HbFace.h"

namespace rxm {
namespace {

struct FaceRef {
  hb_face_t* face;
  ~FaceRef() { hb_face_destroy(face); }
};

std::int16_t Signed16(const char* p) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
}

}  // namespace

bool HasTrueTypeOutlines(const QRawFont& face) { return !face.fontTable("loca").isEmpty(); }

std::optional<PdfFontProgram> SubsetFont(const QRawFont& face, const std::set<std::uint16_t>& glyphs) {
  const FaceRef source{CreateHbFace(face)};
  if (!source.face) return std::nullopt;
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) return std::nullopt;
  hb_set_t* keep = hb_subset_input_glyph_set(input);
  hb_set_add(keep, 0);
  for (const std::uint16_t g : glyphs) hb_set_add(keep, g);
  // The PDF addresses glyphs by id: they keep theirs. It shapes nothing, so the layout tables go.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                             HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
                             HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('n', 'a', 'm', 'e')})
    hb_set_add(drop, tag);
  const FaceRef subset{hb_subset_or_fail(source.face, input)};
  hb_subset_input_destroy(input);
  if (!subset.face) return std::nullopt;
  hb_blob_t* blob = hb_face_reference_blob(subset.face);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  PdfFontProgram p;
  p.data.assign(data, length);
  hb_blob_destroy(blob);
  if (p.data.empty()) return std::nullopt;

  p.unitsPerEm = static_cast<int>(hb_face_get_upem(source.face));
  hb_font_t* font = hb_font_create(source.face);
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font, &extents);
  hb_font_destroy(font);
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
