#include "platform/HbFace.h"

#include <QByteArray>

#include <hb.h>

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

}  // namespace

hb_face_t* CreateHbFace(const QRawFont& face) {
  return hb_face_create_for_tables(ReferenceTable, new QRawFont(face),
                                   [](void* p) { delete static_cast<QRawFont*>(p); });
}

}  // namespace rxm
