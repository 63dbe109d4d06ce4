#include "platform/HbFace.h"

#include <QByteArray>

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <cstring>

namespace rxm {
namespace {

hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
  const char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                        static_cast<char>(tag), 0};
  auto* table = new QByteArray(static_cast<const QRawFont*>(userData)->fontTable(name));
  if (table->isEmpty()) {
    delete table;
    return nullptr;
  }
  return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()), HB_MEMORY_MODE_READONLY, table,
                        [](void* p) { delete static_cast<QByteArray*>(p); });
}

bool SameTable(hb_face_t* face, hb_tag_t tag, const QByteArray& bytes) {
  hb_blob_t* table = hb_face_reference_table(face, tag);
  unsigned length = 0;
  const char* data = hb_blob_get_data(table, &length);
  const bool same = length == static_cast<unsigned>(bytes.size()) && std::memcmp(data, bytes.constData(), length) == 0;
  hb_blob_destroy(table);
  return same;
}

// The face read in place from its file, which fontconfig names for the family and its 'head' table (dates and
// checksum) recognises; null when no file is known to hold it. Through Qt every table would be copied, and
// the outlines of a Japanese face run to megabytes.
hb_face_t* FaceFromFile(const QRawFont& face) {
  const QByteArray head = face.fontTable("head");
  const QByteArray family = face.familyName().toUtf8();
  if (head.isEmpty() || family.isEmpty()) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  hb_face_t* found = nullptr;
  for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(reinterpret_cast<const char*>(file));
    if (!blob) continue;
    // The high bits of a variable font's index name an instance, which the tables do not carry either.
    hb_face_t* candidate = hb_face_create(blob, static_cast<unsigned>(index) & 0xFFFF);
    hb_blob_destroy(blob);
    if (SameTable(candidate, HB_TAG('h', 'e', 'a', 'd'), head)) {
      found = candidate;
    } else {
      hb_face_destroy(candidate);
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

hb_face_t* CreateHbFace(const QRawFont& face) {
  if (hb_face_t* fromFile = FaceFromFile(face)) return fromFile;
  return hb_face_create_for_tables(ReferenceTable, new QRawFont(face),
                                   [](void* p) { delete static_cast<QRawFont*>(p); });
}

}  // namespace rxm
