#include "platform/DisplayGuard.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace rxm {
namespace {

// Qt's messages while the guard stands (one guard at a time; Qt's handler is a plain function, so they live
// here), guarded since Qt's own threads may log meanwhile.
std::mutex heldMutex;
QStringList* held = nullptr;

void HoldOrEnd(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    const std::lock_guard lock(heldMutex);
    if (held) held->append(message);
    return;
  }
  // Qt would abort: the platform plugin found no display.
  std::fprintf(stderr, "%s\n", DisplayGuard::NoDisplayLine().toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

DisplayGuard::DisplayGuard() {
  {
    const std::lock_guard lock(heldMutex);
    held = new QStringList;
  }
  previous_ = qInstallMessageHandler(HoldOrEnd);
}

DisplayGuard::~DisplayGuard() {
  qInstallMessageHandler(previous_);
  QStringList messages;
  {
    const std::lock_guard lock(heldMutex);
    messages = *held;
    delete held;
    held = nullptr;
  }
  for (const QString& m : messages) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
}

QString DisplayGuard::NoDisplayLine() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray x = qgetenv("DISPLAY");
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  QString where;
  if (!platform.isEmpty()) {
    where = QStringLiteral("the platform \"%1\" could not be started").arg(QString::fromLocal8Bit(platform));
  } else if (x.isEmpty() && wayland.isEmpty()) {
    where = QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
  } else {
    where = QStringLiteral("the display \"%1\" could not be reached")
                .arg(QString::fromLocal8Bit(x.isEmpty() ? wayland : x));
  }
  return QStringLiteral("rxmwin: no display (%1); rxmwin --pdf works without one").arg(where);
}

}  // namespace rxm
