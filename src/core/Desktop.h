// The desktop port: the main window around the page, the tool windows and the program's other windows;
// implemented by the main window.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Command.h"

namespace rxm {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The main window's caption.
  virtual void SetCaption(std::string_view caption) = 0;
  // The button palette's cells-in-use label.
  virtual void UpdateCellsInUse(std::int32_t cells) = 0;

  // The window layer's steps of applying settings; each is one request so the core keeps the order.
  // Re-creates the vertical font, measures both fonts, recomputes the page geometry and fits the window.
  virtual void ApplyGeometry() = 0;
  // The same without the screen limits, for settings already kept within them.
  virtual void ApplyGeometryWithoutLimits() = 0;
  // Puts the tool windows at their default places; the function-key strip follows FunctionKey.
  virtual void PlaceToolWindows() = 0;
  // The short notice shown after settings were loaded on the old system.
  virtual void ShowOptionSetOk() = 0;

  // Gives the keyboard focus back to the page.
  virtual void FocusMainWindow() = 0;
  // Shows the button palette, and the function-key strip when FunctionKey is on (the first paint).
  virtual void ShowToolWindows() = 0;
  // The greeting window, shown at the first start.
  virtual void ShowGreeting() = 0;
  // A command that needs a dialog, a tool window or the message loop (IsWindowCommand).
  virtual void RunWindowCommand(Command c) = 0;
};

}  // namespace rxm
