/*
 * Computes default corners at the main frame's right edge, limiting only the vertical position.
 */
#include "app/ToolPlacement.h"

namespace rxm {

FramePlace SpeedMenuPlace(const FrameRect& main) {
  FramePlace p;
  p.top = main.top < 0 ? 0 : main.top;
  p.left = main.left + main.width;
  return p;
}

FramePlace FunctionKeyStripPlace(const FrameRect& main, int stripHeight, int screenHeight, int captionHeight) {
  FramePlace p;
  p.top = main.top + main.height - stripHeight;
  // With a screen height of 768 and a caption of 20, a top of 800 becomes 748.
  if (p.top > screenHeight - captionHeight) p.top = screenHeight - captionHeight;
  p.left = main.left + main.width;
  return p;
}

}  // namespace rxm
