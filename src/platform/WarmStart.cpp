#include "platform/WarmStart.h"

#include <QDBusConnection>
#include <QFontDatabase>
#include <QtGlobal>

namespace rxm {

// Both are thread-safe: whoever asks next gets what was made, or waits for the rest of it. Without a
// session bus D-Bus launches one, which the first widget would otherwise wait for. That launch forks the
// process, and a child forked while other threads hold locks (an allocator's, in a sanitized build) can
// stop before it runs the launcher, leaving the start waiting for ever: with no bus address in the
// environment the bus is therefore made here, before the font thread exists, while the start waits.
WarmStart::WarmStart() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    QDBusConnection::sessionBus();
  } else {
    bus_ = std::jthread([] { QDBusConnection::sessionBus(); });
  }
  fonts_ = std::jthread([] { QFontDatabase::families(); });
}

WarmStart::~WarmStart() = default;

}  // namespace rxm
