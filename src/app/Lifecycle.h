// The life of the process: start-up, work buffers, the first paint.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Editor.h"
#include "core/WorkBuffers.h"

namespace rxm {

// What the platform learned before the core starts.
struct StartupEnvironment {
  std::optional<std::string> configDir;  // stands in for the Windows directory; nullopt when unavailable
  int screenDepthBits = 24;              // planes times bits per pixel
  bool isFirstInstance = true;
  std::int64_t programFileTime = -1;  // seconds since the epoch, -1 when unreadable
  std::int64_t installFolderTime = -1;
  AllocationGate allocate;           // empty: every allocation is attempted
  std::function<void()> showSplash;  // ShowSplash, for the first instance; empty: none
  std::string stateDir;              // the program's state folder, for recovery copies; empty when there is none
};

// Start-up steps up to the creation of the windows; false when the program must end at once.
bool StartUp(Editor& ed, const StartupEnvironment& env);

// Allocates the work buffers in order, the text buffer with its fallbacks; on failure shows the block's
// message, releases what was allocated and returns false.
bool AllocateWorkBuffers(Editor& ed, const AllocationGate& gate);

// Frees every work buffer; harmless to call again.
void ReleaseWorkBuffers(Editor& ed);

// The main window's creation step in the core: the start-up body font, then the settings file and rxmwin.conf.
void PrepareMainWindow(Editor& ed);

// The tasks of the first paint; commandLinePath is the first argument of the program, if any.
void RunFirstPaint(Editor& ed, bool shiftHeld, const std::optional<std::string>& commandLinePath);

// The program's texts that more than one place shows.
inline constexpr char kSettingsFileName[] = "RXMWIN.INI";
inline constexpr char kColorMarkerFileName[] = "RXMCOLOR.16";

}  // namespace rxm
