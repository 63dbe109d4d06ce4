// Where the button palette and the function-key strip stand by default, beside the main window.
#pragma once

namespace rxm {

// A window's outer frame on the screen, in pixels.
struct FrameRect {
  int left = 0;    // left edge of the frame
  int top = 0;     // top edge of the frame
  int width = 0;   // frame width
  int height = 0;  // frame height
};

// A window's outer top-left corner on the screen.
struct FramePlace {
  int left = 0;  // left edge of the frame
  int top = 0;   // top edge of the frame
};

// PlaceSpeedMenu: against the main window's right edge, level with its top but never above the screen.
FramePlace SpeedMenuPlace(const FrameRect& main);

// PlaceFunctionKeyStrip: against the main window's right edge, the bottoms lined up, but the top never below
// the screen height minus one caption.
FramePlace FunctionKeyStripPlace(const FrameRect& main, int stripHeight, int screenHeight, int captionHeight);

}  // namespace rxm
