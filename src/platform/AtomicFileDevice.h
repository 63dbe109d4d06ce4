// A device for Qt's writers (the PDF writer) that puts every byte through an AtomicFile and remembers any
// failed write, since the writers themselves carry on and report success.
#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

#include "core/AtomicFile.h"

namespace rxm {

class AtomicFileDevice : public QIODevice {
 public:
  // Opens for writing into a temporary beside target; false when it cannot be made.
  bool Create(const QString& target);
  // Renames the temporary over the target once every write succeeded and it is on disk; otherwise removes
  // it and leaves the target as it was.
  bool Commit();
  // Removes the temporary; the target stays as it was.
  void Discard();

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  std::unique_ptr<AtomicFile> file_;  // the temporary while one is open
  bool failed_ = false;  // a write did not go through
};

}  // namespace rxm
