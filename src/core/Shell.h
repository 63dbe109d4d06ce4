// The port through which the core reaches the running program: message boxes, the window, the caret, the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Pixels.h"

namespace rxm {

enum class Command : int;  // app/Commands.h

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

// Which painter a paint of the page runs.
enum class PaintKind {
  Full,      // the grid, the cells, the marks and the status row
  TextOnly,  // the text and the page number, for continuous paging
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

  // The window layer's steps of applying settings; each is one request so the core keeps the order.
  // Re-creates the vertical font, measures both fonts, recomputes the page geometry and fits the window.
  virtual void ApplyGeometry() = 0;
  // Puts the tool windows at their default places; the function-key strip follows FunctionKey.
  virtual void PlaceToolWindows() = 0;
  // Redraws the glyph caches from the current fonts.
  virtual void BuildGlyphCaches() = 0;
  // Rasterises every distinct character of a newly loaded text once.
  virtual void WarmFontCache() = 0;
  // The short notice shown after settings were loaded on the old system.
  virtual void ShowOptionSetOk() = 0;
  // The screen caret: re-created for the current font, and moved to the caret cell.
  virtual void RecreateCaret() = 0;
  virtual void MoveEditCaret() = 0;
  // Gives the keyboard focus back to the page.
  virtual void FocusMainWindow() = 0;
  // Shows the button palette, and the function-key strip when FunctionKey is on (the first paint).
  virtual void ShowToolWindows() = 0;
  // The greeting window, shown at the first start.
  virtual void ShowGreeting() = 0;
  // Lets the input method's candidate window follow the caret.
  virtual void PlaceImeWindow() = 0;
  // A command that needs a dialog, a tool window or the message loop (IsWindowCommand).
  virtual void RunWindowCommand(Command c) = 0;
  // Paints the whole page before returning, with the painter kind names (continuous paging cannot wait).
  virtual void PaintPageNow(PaintKind kind) = 0;
  // Puts the page scroll bar's thumb at pos (1 at the text's end .. 101 at its start) and redraws it.
  virtual void SetPageScrollPos(std::int32_t pos) = 0;
  // Continuous paging: handles the input that is waiting, dropping all of it (the auto-repeated presses
  // above all), and tells whether a key was really released meanwhile.
  virtual bool PagingKeyReleased() = 0;
  // Continuous paging by the scroll bar: handles the events that are waiting, dropping all input but the
  // left mouse button's release, and tells whether that button is still held.
  virtual bool LeftButtonHeld() = 0;
  // The desktop's clipboard as UTF-8 text; ClipboardText is nullopt when the clipboard offers no text.
  virtual void SetClipboardText(std::string_view utf8) = 0;
  virtual std::optional<std::string> ClipboardText() = 0;
  virtual bool ClipboardHasText() = 0;
};

}  // namespace rxm
