// The one object that owns all the program's state; commands are functions on it.
#pragma once

#include <cstdint>
#include <string>

#include "core/Shell.h"
#include "core/WorkBuffers.h"
#include "core/EditorState.h"
#include "core/InputState.h"
#include "core/TextBuffer.h"
#include "core/PageState.h"
#include "core/Settings.h"
#include "core/SettingsRecord.h"

namespace rxm {

inline constexpr char kNewDocumentName[] = "新規作成.rxm";

// Flags and values of the process's life.
struct AppState {
  bool messageBoxOpen = false;       // MessageBoxOpen: commands do nothing while set
  bool firstPaintPending = true;     // FirstPaintPending
  bool lowColorDisplay = false;      // LowColorDisplay: fewer than 8 bits per pixel
  bool settingsFileMissing = false;  // SettingsFileMissing: set by the settings load
  bool commandLineOpen = false;      // CommandLineOpen: the next open takes openFileName without a dialog
  bool paintSuppressed = false;      // PaintSuppressed: page repaints are skipped
  bool isFirstInstance = true;       // IsFirstInstance
  bool firstHelpPending = true;      // the next help request opens "Copyright"
  std::string settingsFilePath;      // SettingsFilePath: the configuration folder + "/RXMWIN.INI"
  std::string configDir;             // the folder that stands in for the Windows directory
  std::string documentName = kNewDocumentName;  // DocumentName: shown as the caption
  std::string documentPath;          // the full path the document was opened from or saved to
  std::string openFileName;          // the open dialog's file name (command-line open)
  std::string defaultFontName = "System";  // DefaultFontName
  std::int16_t defaultFontSize = 10;       // DefaultFontSize
  std::int64_t programFileTime = -1;       // ProgramFileTime: seconds since the epoch, -1 unknown
  std::int64_t installFolderTime = -1;     // InstallFolderTime
  bool gotoShioriPlaced = false;           // GotoShioriPlaced: the go-to-bookmark dialog has had its first place
  bool deleteShioriPlaced = false;         // DeleteShioriPlaced: the same for the delete-bookmark dialog
};

struct Editor {
  explicit Editor(Shell& s) : shell(s) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Shell& shell;
  AppState app;
  WorkBuffers work;
  TextBuffer text;                // TextBuffer, TextCapacity
  EditorState state;              // LastPos, caret, block marks, DocumentSaved
  BookmarkTable bookmarks;        // BookmarkTable
  SearchMatch searchMatch;        // SearchMatch
  bool spotInputActive = false;   // SpotInputActive
  InputState input;               // QuickPrefix and the input method's pending repaint
  Settings settings;              // the live settings
  SettingsRecord record;          // SettingsRecord
  SavedBookmarks savedBookmarks;  // SavedBookmarks
  PageMap page;                   // PageMap
  PageGeometry geometry;          // PageGeometry
};

}  // namespace rxm
