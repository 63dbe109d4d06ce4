// The settings file RXMWIN.INI: one settings record, read at start-up and written by the menu command.
#pragma once

#include "core/Editor.h"

namespace rxm {

// Reads SettingsFilePath; true when its settings were applied. Sets SettingsFileMissing when it cannot
// be opened; warns without owner when it is short or not a settings file.
bool LoadSettingsFile(Editor& ed);

// Writes SettingsFilePath (through a temporary file renamed over the old one); messages as the menu
// command shows them, none but errors while SettingsFileMissing is set.
void SaveSettingsFile(Editor& ed);

}  // namespace rxm
