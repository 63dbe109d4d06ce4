/*
 * Passes Qt's writes on to an AtomicFile and remembers a failure until Commit, which then discards
 * the temporary instead of putting it in place.
 */
#include "platform/AtomicFileDevice.h"

#include <QFile>

namespace rxm {

bool AtomicFileDevice::Create(const QString& target) {
  failed_ = false;
  file_ = std::make_unique<AtomicFile>();
  if (!file_->Create(QFile::encodeName(target).toStdString())) {
    file_.reset();
    return false;
  }
  // Unbuffered, so that QIODevice hands each write straight to writeData and holds back no bytes
  // of its own.
  return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 AtomicFileDevice::writeData(const char* data, qint64 size) {
  if (failed_ || !file_ || size < 0) return -1;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  if (!file_->Write({bytes, static_cast<std::size_t>(size)})) {
    failed_ = true;
    return -1;
  }
  return size;
}

bool AtomicFileDevice::Commit() {
  close();
  if (failed_ || !file_) {
    Discard();
    return false;
  }
  const bool committed = file_->Commit();
  file_.reset();
  return committed;
}

void AtomicFileDevice::Discard() {
  close();
  file_.reset();  // its temporary goes with it
}

}  // namespace rxm
