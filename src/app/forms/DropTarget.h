// What a drag over the main window carries: files are offered, and the one dropped is read for its kind.
#pragma once

#include <string>

#include "app/DroppedFiles.h"

class QMimeData;

namespace rxm {

struct DroppedFile {
  DropKind kind = DropKind::Refused;
  std::string path;  // the local file's path, UTF-8
};

// True when the drag carries files (or other addresses) the window takes, to open or to refuse.
bool OffersFiles(const QMimeData& data);

// The dropped file and its kind: one local, readable file; several files, a folder, a remote address or an
// unreadable file are refused.
DroppedFile ReadDrop(const QMimeData& data);

}  // namespace rxm
