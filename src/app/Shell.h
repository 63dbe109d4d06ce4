// The port through which the core reaches the running program: message boxes, the window, the caret, the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rxm {

// Box styles used across the program; the caption is always "RXM for Windows".
enum class BoxStyle {
  Error,               // stop icon, OK
  Warning,             // exclamation icon, OK
  Information,         // information icon, OK
  WarningYesNoCancel,  // exclamation icon, Yes/No/Cancel
  WarningYesNo,        // exclamation icon, Yes/No
  InformationYesNo,    // information icon, Yes/No
};

enum class BoxAnswer { Ok, Yes, No, Cancel };

// Start-up boxes and the settings-load warnings have no owner; every other box belongs to the main window.
enum class BoxOwner { None, MainWindow };

// A rectangle of the main window's client area, right and bottom exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The file dialogs of the main window.
enum class FileDialog { Open, Save, SaveAs, OpenText, SaveText };

class Shell {
 public:
  virtual ~Shell() = default;

  // Shows a modal box; text is UTF-8 with "\r" as a line break.
  virtual BoxAnswer MessageBox(BoxOwner owner, std::string_view text, BoxStyle style) = 0;

  // Runs a file dialog starting at initialName; nullopt when cancelled.
  virtual std::optional<std::string> RunFileDialog(FileDialog dialog, std::string_view initialName) = 0;

  // Schedules a repaint of a part of the page; erase clears it to the background first.
  virtual void InvalidatePage(const PixelRect& rect, bool erase) = 0;
  virtual void InvalidateWholePage(bool erase) = 0;

  // The main window's caption.
  virtual void SetCaption(std::string_view caption) = 0;

  // The button palette's cells-in-use label.
  virtual void UpdateCellsInUse(std::int32_t cells) = 0;

  // Milliseconds from a monotonic clock.
  virtual std::uint32_t TickCount() = 0;

  // True on the old system the program was first written for; this platform reports a new one.
  virtual bool IsOldWindows() = 0;
};

}  // namespace rxm
