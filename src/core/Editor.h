// The one object that owns all the program's state; commands are functions on it.
#pragma once

#include <cstdint>
#include <string>

#include "core/Cp932Variants.h"
#include "core/Desktop.h"
#include "core/Dialogs.h"
#include "core/EditorState.h"
#include "core/InputState.h"
#include "core/PageState.h"
#include "core/PageView.h"
#include "core/PrintJob.h"
#include "core/ProgramOptions.h"
#include "core/RecoveryState.h"
#include "core/SearchStrings.h"
#include "core/Settings.h"
#include "core/SettingsRecord.h"
#include "core/System.h"
#include "core/TextBuffer.h"
#include "core/TextForm.h"
#include "core/UndoHistory.h"
#include "core/WorkBuffers.h"

namespace rxm {

inline constexpr char kNewDocumentName[] = "新規作成.rxm";

// The process's life: what start-up, the first paint and the command guard share.
struct ProcessState {
  bool messageBoxOpen = false;       // MessageBoxOpen: one of the program's boxes is open; commands do nothing
  bool firstPaintPending = true;     // FirstPaintPending: the first paint's tasks have yet to run
  bool paintSuppressed = false;      // PaintSuppressed: settings are being applied; page repaints are skipped
  bool isFirstInstance = true;       // IsFirstInstance: no other copy ran when this one started
  bool firstHelpPending = true;      // the next help request opens "Copyright", later ones "Menu"
  bool settingsFileMissing = false;  // SettingsFileMissing: no settings file at start-up; the first paint writes one
  bool commandLineOpen = false;      // CommandLineOpen: the next open takes openFileName without a dialog
  std::string openFileName;          // the document named on the command line
};

// What start-up learned of the machine.
struct Environment {
  std::string configDir;                   // the folder that stands in for the Windows directory
  std::string settingsFilePath;            // SettingsFilePath: configDir + "/RXMWIN.INI"
  std::string stateDir;                    // the folder of the program's state (recovery copies); empty: none
  bool lowColorDisplay = false;            // LowColorDisplay: fewer than 8 bits per pixel
  std::string defaultFontName = "System";  // DefaultFontName: the body font of a first start, by system
  std::int16_t defaultFontSize = 10;       // DefaultFontSize: its size in points
  std::int64_t programFileTime = -1;       // ProgramFileTime: seconds since the epoch, -1 unknown
  std::int64_t installFolderTime = -1;     // InstallFolderTime: the same for the program's folder
};

// Which document is being edited.
struct DocumentIdentity {
  std::string name = kNewDocumentName;  // DocumentName: the file name shown as the caption
  std::string path;                     // the full path it was opened from or saved to, empty for a new one
  TextForm textForm;                    // the kind of text file it was read from; Shift-JIS with CR LF otherwise
  CharVariants variants;                // which character each shared code stands for in this text
};

// What dialogs remember from one opening to the next.
struct DialogMemory {
  bool gotoShioriPlaced = false;    // GotoShioriPlaced: the go-to-bookmark dialog stands where the writer left it
  bool deleteShioriPlaced = false;  // DeleteShioriPlaced: the same for the delete-bookmark dialog
  int optionTab = 0;                // the options dialog's tab last shown
};

struct Editor {
  // The dialogs and the system serve the editor for its whole life. The page view and the desktop are the
  // main window's: until it attaches them, and once it has detached them, their requests do nothing.
  Editor(Dialogs& dialogs, System& system) : dialogs_(&dialogs), system_(&system) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Dialogs& dialogs() const { return *dialogs_; }
  System& system() const { return *system_; }
  PageView& view() const;
  Desktop& desktop() const;
  // The window's ports; null detaches them.
  void AttachWindow(PageView* view, Desktop* desktop) {
    view_ = view;
    desktop_ = desktop;
  }

  ProcessState process;           // the program's life: the command guard, the first paint, the suppressed paint
  Environment env;                // the folders and defaults start-up found
  DocumentIdentity document;      // the document's name and path
  DialogMemory dialogMemory;      // what dialogs keep between openings
  WorkBuffers work;               // the blocks allocated once at start-up besides the text
  TextBuffer text;                // the document's cells, and how many bytes it can hold
  EditorState state;              // the text's extent, the caret, the block marks, the saved flag
  BookmarkTable bookmarks;        // the live bookmarks, in text order
  SearchMatch searchMatch;        // the match the painters invert
  SearchStrings search;           // the search and replacement strings and the direction, for the run
  InputState input;               // the key prefix, the input method's pending repaint, the spot input
  Settings settings;              // the live settings
  ProgramOptions options;         // the live options of rxmwin.conf, outside the record
  SettingsRecord record;          // the stored image of the settings and the caret, for files
  SavedBookmarks savedBookmarks;  // the bookmarks as last saved or opened: the unsaved-changes baseline
  PageMap page;                   // where the current page lies in the text, as the last repaint laid it out
  PageGeometry geometry;          // where the page's cells, rules and status row lie in pixels
  UndoHistory history;            // the text's changes, one step per command, for undo and redo
  PrintState print;               // the print loop's flags and what the print dialogs keep
  RecoveryState recovery;         // the copy of unsaved work kept against a crash

 private:
  Dialogs* dialogs_;
  System* system_;
  PageView* view_ = nullptr;
  Desktop* desktop_ = nullptr;
};

}  // namespace rxm
