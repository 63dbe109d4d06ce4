// The settings file RXMWIN.INI: one settings record, read at start-up and written by the menu command.
#pragma once

#include "core/Editor.h"

namespace rxm {

// Reads SettingsFilePath; true when its settings were applied. Sets SettingsFileMissing only when there is
// no file; warns without owner when it cannot be read, is short or is not a settings file.
bool LoadSettingsFile(Editor& ed);

// Writes SettingsFilePath (through a temporary file renamed over the old one); messages as the menu
// command shows them, none but errors while SettingsFileMissing is set.
void SaveSettingsFile(Editor& ed);

}  // namespace rxm
