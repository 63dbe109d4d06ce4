// A Qt face handed to HarfBuzz: its file read in place, or else its tables as Qt reads them.
#pragma once

#include <QRawFont>

struct hb_face_t;

namespace rxm {

// HarfBuzz sees exactly the face (and collection index) Qt chose: a file is taken only when its face has the
// same 'head' table; QRawFont(fileName, size) would always load face 0 of a collection. The caller destroys
// the face.
hb_face_t* CreateHbFace(const QRawFont& face);

}  // namespace rxm
