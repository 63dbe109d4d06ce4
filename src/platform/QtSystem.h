// The system port on Qt: a monotonic clock, the desktop's clipboard and the event pump.
#pragma once

#include <QElapsedTimer>

#include "core/System.h"

namespace rxm {

class QtSystem : public System {
 public:
  QtSystem() { clock_.start(); }

  std::uint32_t TickCount() override { return static_cast<std::uint32_t>(clock_.elapsed()); }
  bool IsOldWindows() override { return false; }
  void SetClipboardText(std::string_view utf8) override;
  std::optional<std::string> ClipboardText() override;
  bool ClipboardHasText() override;
  PumpReport PumpEvents(PumpPolicy policy) override;

 private:
  QElapsedTimer clock_;  // started with the system
};

}  // namespace rxm
