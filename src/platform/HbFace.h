// A Qt face handed to HarfBuzz through its own tables.
#pragma once

#include <QRawFont>

struct hb_face_t;

namespace rxm {

// HarfBuzz reads the tables through Qt, so it sees exactly the face (and collection index) Qt chose;
// QRawFont(fileName, size) would always load face 0 of a collection. The caller destroys the face.
hb_face_t* CreateHbFace(const QRawFont& face);

}  // namespace rxm
