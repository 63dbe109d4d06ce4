// The system port: the clock, the clipboard, the kind of system, and the event pump of the loops that
// poll while they run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rxm {

// What a loop that polls lets through while it handles the waiting events.
enum class PumpPolicy {
  PagingKey,        // continuous paging by a held key: all input is dropped (the auto-repeated presses above
                    // all); a real key release is noted
  ScrollBarButton,  // continuous paging by the scroll bar: all input is dropped but the left button's release,
                    // and the bar's own repeat is held back
  PrintAbort,       // printing: input reaches only the printing window, so its abort button can be pressed
};

// What the pump saw.
struct PumpReport {
  bool keyReleased = false;     // PagingKey: a key was really released meanwhile
  bool leftButtonHeld = false;  // ScrollBarButton: the left mouse button is still held
};

class System {
 public:
  virtual ~System() = default;

  // Milliseconds from a monotonic clock.
  virtual std::uint32_t TickCount() = 0;
  // True on the old system the program was first written for; this platform reports a new one.
  virtual bool IsOldWindows() = 0;

  // The desktop's clipboard as UTF-8 text; ClipboardText is nullopt when the clipboard offers no text.
  virtual void SetClipboardText(std::string_view utf8) = 0;
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual bool ClipboardHasText() = 0;

  // Handles the events that are waiting, under policy.
  virtual PumpReport PumpEvents(PumpPolicy policy) = 0;
};

}  // namespace rxm
