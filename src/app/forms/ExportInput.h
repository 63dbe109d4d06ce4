// The editor a command-line export reads its FILE with: started as the window starts, with no window, and
// FILE opened as the File menu opens it.
#pragma once

#include <string>

#include "core/Editor.h"

namespace rxm {

// Starts ed as the program starts (settings, work buffers), as a second instance; false when it cannot.
bool StartWithoutWindow(Editor& ed);

// Opens file into ed, a document by its name or magic and else a text file; false, with "cannot open FILE"
// on stderr, when it cannot be opened. Whether it was read whole is ed's document path and its dialogs' word.
bool OpenExportInput(Editor& ed, const std::string& file);

}  // namespace rxm
