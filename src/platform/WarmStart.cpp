#include "platform/WarmStart.h"

#include <QDBusConnection>
#include <QFontDatabase>

namespace rxm {

// Both are thread-safe: whoever asks next gets what was made, or waits for the rest of it. Without a
// session bus D-Bus launches one, which the first widget would otherwise wait for.
WarmStart::WarmStart() : bus_([] { QDBusConnection::sessionBus(); }), fonts_([] { QFontDatabase::families(); }) {}

WarmStart::~WarmStart() = default;

}  // namespace rxm
