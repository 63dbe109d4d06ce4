/*
 * Brings the program from an empty Editor to its first painted window. StartUp comes first: it
 * records the environment, obtains the work buffers and resets the state, and a false result means
 * that a fatal message has already been shown. PrepareMainWindow then loads the settings, using
 * the paths and default font that StartUp stored. RunFirstPaint comes last, showing the tool
 * windows and opening either recovered work or the file named on the command line.
 */
#include "app/Lifecycle.h"

#include <sys/stat.h>

#include <new>

#include "app/RecoveryCopies.h"
#include "core/MessageBox.h"
#include "editor/TextPrimitives.h"
#include "files/Document.h"
#include "settings/DocumentFields.h"
#include "settings/ProgramConf.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

constexpr char kEndSuffix[] = "\r\rプログラムを終了します。";

// True for anything stat can reach, a directory included; a path that cannot be examined counts as
// absent.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Allocates n zero-filled bytes unless the gate refuses; null on failure.
std::unique_ptr<std::uint8_t[]> Allocate(const AllocationGate& gate, WorkBlock block, std::size_t n) {
  // An empty gate allows everything. A refusal looks to the caller just like a lack of memory.
  if (gate && !gate(block, n)) return nullptr;
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[n]());
}

void ShowFatal(Editor& ed, const char* what) {
  AppMessageBox(ed, BoxOwner::None, std::string(what) + kEndSuffix, BoxStyle::Error);
}

}  // namespace

// The buffers are obtained one after another, and the first failure stops the rest, names itself
// in the message and releases what was already held.
bool AllocateWorkBuffers(Editor& ed, const AllocationGate& gate) {
  WorkBuffers& w = ed.work;
  w.bufferM = Allocate(gate, WorkBlock::BufferM, kWorkBufferMSize);
  // Each buffer is tried only if the one before it succeeded, so the first null in the order M, S,
  // O is the one that failed.
  if (w.bufferM) w.bufferS = Allocate(gate, WorkBlock::BufferS, kWorkBufferSSize);
  if (w.bufferS) w.bufferO = Allocate(gate, WorkBlock::BufferO, kWorkBufferOSize);
  const char* failed = !w.bufferM   ? "ワークバッファ(M)を確保できませんでした。"
                       : !w.bufferS ? "ワークバッファ(S)を確保できませんでした。"
                       : !w.bufferO ? "ワークバッファ(O)を確保できませんでした。"
                                    : nullptr;
  if (!failed) {
    bool pagesOk = !gate || gate(WorkBlock::PageStarts, kPageStartEntries * sizeof(TextPos));
    if (pagesOk) {
      // A vector reports lack of memory by throwing, unlike Allocate, so the exception is turned
      // into the same kind of failure here.
      try {
        ed.page.pageStarts.assign(kPageStartEntries, 0);
      } catch (const std::bad_alloc&) {
        pagesOk = false;
      }
    }
    if (!pagesOk) failed = "ページの作業領域を確保できませんでした。";
  }
  if (!failed) {
    w.imeRequest = Allocate(gate, WorkBlock::ImeRequest, kImeRequestSize);
    if (!w.imeRequest) failed = "ＩＭＥの作業領域を確保できませんでした。";
  }
  if (!failed) {
    // A smaller text buffer is no error: the program runs with what it got.
    for (std::int32_t size : kTextSizes) {
      // Sizes are tried in the order of kTextSizes, and a refused or failed one just leads to the
      // next. Only when none is obtained is it an error.
      if (gate && !gate(WorkBlock::Text, static_cast<std::size_t>(size))) continue;
      ed.text.bytes = TextArray::Allocate(static_cast<std::size_t>(size));
      if (ed.text.bytes) {
        // Capacity is set together with the buffer, so it gives the size really obtained and not
        // the one first asked for.
        ed.text.capacity = size;
        break;
      }
    }
    if (!ed.text.bytes) failed = "テキストバッファを確保できませんでした。";
  }
  if (failed) {
    ShowFatal(ed, failed);
    ReleaseWorkBuffers(ed);
    return false;
  }
  ed.page.lineCells.assign(static_cast<std::size_t>(ed.settings.gyouSuu) + 1, 0);
  return true;
}

// Works on a partly filled set too, since resetting a null pointer does nothing.
void ReleaseWorkBuffers(Editor& ed) {
  ed.text.bytes.reset();
  ed.text.capacity = 0;
  ed.work.bufferM.reset();
  ed.work.bufferS.reset();
  ed.work.bufferO.reset();
  ed.page.pageStarts.clear();
  // clear alone keeps the vector's memory; this asks for it to be given back.
  ed.page.pageStarts.shrink_to_fit();
  ed.work.imeRequest.reset();
}

bool StartUp(Editor& ed, const StartupEnvironment& env) {
  PutSettingsMagic(ed.record);
  if (!ed.system().IsOldWindows()) {
    ed.env.defaultFontName = "FixedSys";
    ed.env.defaultFontSize = 14;
  }
  ed.env.programFileTime = env.programFileTime;
  ed.env.installFolderTime = env.installFolderTime;
  ed.process.isFirstInstance = env.isFirstInstance;
  if (env.isFirstInstance && env.showSplash) env.showSplash();

  // Without a configuration directory no settings path can be built, so the start ends here,
  // before any buffer is allocated.
  if (!env.configDir) {
    ShowFatal(ed, "Windows directory を得ることができませんでした。");
    return false;
  }
  ed.env.configDir = *env.configDir;
  ed.env.settingsFilePath = ed.env.configDir + "/" + kSettingsFileName;
  ed.env.stateDir = env.stateDir;

  if (env.screenDepthBits < 8) {
    ed.env.lowColorDisplay = true;
    // The marker file silences only the warning: lowColorDisplay is set either way, and the start
    // goes on after the message.
    if (!FileExists(ed.env.configDir + "/" + kColorMarkerFileName)) {
      AppMessageBox(ed, BoxOwner::None,
                    "２５６色以上の表示機能を必要とします。\r\rプログラムは、正しい色を表示しません。",
                    BoxStyle::Error);
    }
  }

  if (!AllocateWorkBuffers(ed, env.allocate)) return false;

  ResetSettings(ed);
  ResetEditorState(ed);
  ClearBookmarks(ed);
  ClearDocumentFields(ed);
  ed.process.paintSuppressed = false;
  ed.state.documentSaved = true;
  return true;
}

void PrepareMainWindow(Editor& ed) {
  // The default goes in before the two loads, so that a font they read replaces it and is not
  // overwritten.
  ed.settings.bodyFont = FontSpec{ed.env.defaultFontName, 0x00000000, ed.env.defaultFontSize, 0};
  LoadSettingsFile(ed);
  LoadProgramConf(ed);
}

void RunFirstPaint(Editor& ed, bool shiftHeld, const std::optional<std::string>& commandLinePath) {
  // Cleared first, so that a paint caused by the windows and messages below does not find it still
  // set.
  ed.process.firstPaintPending = false;
  ed.desktop().SetCaption(ed.document.name);
  ed.view().BuildGlyphCaches();
  ed.desktop().ShowToolWindows();
  ed.desktop().FocusMainWindow();
  if (ed.process.settingsFileMissing) {
    SaveSettingsFile(ed);  // silent while the flag is set
    ed.desktop().ShowGreeting();
    // Cleared only after the save, which relies on it to stay silent.
    ed.process.settingsFileMissing = false;
  } else if (shiftHeld) {
    ed.desktop().ShowGreeting();
  }
  // A crashed run's work, once restored, is the document; the command line's waits for another start.
  if (OfferRecoveryCopies(ed)) {
    ed.view().PlaceImeWindow();
  } else if (commandLinePath) {
    // OpenDocument takes only the editor, so the path and the fact that no dialog is wanted travel
    // in these two fields.
    ed.process.commandLineOpen = true;
    ed.process.openFileName = *commandLinePath;
    OpenDocument(ed);
    ed.view().PlaceImeWindow();
  }
}

}  // namespace rxm
