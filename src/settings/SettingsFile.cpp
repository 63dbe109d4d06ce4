#include "settings/SettingsFile.h"

#include <sys/stat.h>

#include <cerrno>

#include <string>

#include "core/AtomicFile.h"
#include "core/InputFile.h"
#include "core/MessageBox.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsValues.h"

namespace rxm {
namespace {

void WarnLoad(Editor& ed, const char* text) { AppMessageBox(ed, BoxOwner::None, text, BoxStyle::Warning); }

void WarnSave(Editor& ed, const char* text) { AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Warning); }

// Only a file that is not there is missing; one that is there but cannot be read (no permission, a folder,
// a device, a pipe) must not be replaced by the defaults at the first paint.
bool IsMissing(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

bool LoadSettingsFile(Editor& ed) {
  const std::string& path = ed.env.settingsFilePath;
  const auto file = OpenInputFile(path);
  if (!file) {
    // What a file that cannot be opened means is decided here alone.
    if (IsMissing(path)) {
      ed.process.settingsFileMissing = true;
    } else {
      WarnLoad(ed, "Error, Read Ini file.");
    }
    return false;
  }
  SettingsRecord record;
  if (file->Read(record.bytes) < record.bytes.size()) {
    WarnLoad(ed, "Error, Read Ini file.");
    return false;
  }
  if (!HasSettingsMagic(record)) {
    WarnLoad(ed, "Error, Invalid Ini file.");
    return false;
  }
  ed.record = record;
  ApplySettingsRecord(ed);
  // The file's caret and reserved bytes are zero when sound; a damaged file must not make the empty
  // document look moved.
  ClearCaretAndReserved(ed.record);
  return true;
}

void SaveSettingsFile(Editor& ed) {
  AtomicFile file;
  if (!file.Create(ed.env.settingsFilePath)) {
    WarnSave(ed, file.Explained("Error, Create Ini file.").c_str());
    return;
  }
  // The document's LastCaret and SavedBookmarks must survive, or the unsaved-changes test would change.
  const SettingsRecord keptRecord = ed.record;
  const SavedBookmarks keptBookmarks = ed.savedBookmarks;
  CaptureSettings(ed);
  SettingsRecord image = ed.record;
  ed.record = keptRecord;
  ed.savedBookmarks = keptBookmarks;
  PutSettingsMagic(image);
  ClearCaretAndReserved(image);

  if (!file.Write(image.bytes) || !file.Commit()) {
    WarnSave(ed, "Error, Write Ini file.");
    return;
  }
  if (!ed.process.settingsFileMissing) {
    const std::string text = "オプションの設定ファイル " + ed.env.settingsFilePath + " を保存しました。\r\r" +
                             "プログラム起動時、この設定が使用されます。";
    AppMessageBox(ed, BoxOwner::MainWindow, text, BoxStyle::Information);
  }
}

}  // namespace rxm
