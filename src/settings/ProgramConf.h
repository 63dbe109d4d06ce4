// rxmwin.conf: the program's own options beside RXMWIN.INI, one Key=value line each.
#pragma once

#include <string>
#include <string_view>

#include "core/Editor.h"

namespace rxm {

// The options a file's text gives: a line "HangingPunctuation=1" turns it on, "=0" off; any other line,
// value or byte leaves the default. The last line of a key counts.
ProgramOptions ParseProgramConf(std::string_view text);

// The text to write for options over the old file's text: each known key's first line takes the new value
// and its repeats go; every other line stays as it was, in its place; missing keys are added at the end.
std::string UpdateProgramConf(std::string_view old, const ProgramOptions& options);

// Reads rxmwin.conf of the settings folder into ed.options. A missing, unreadable, huge or damaged file
// leaves the defaults, silently: these options are the program's additions and never stop a start.
void LoadProgramConf(Editor& ed);

// Writes ed.options into rxmwin.conf (through a temporary file renamed over the old one), keeping the
// lines of keys this program does not know; false when it could not be written.
bool SaveProgramConf(const Editor& ed);

// The file's path: the settings folder's rxmwin.conf.
std::string ProgramConfPath(const Editor& ed);

}  // namespace rxm
