// Starting another copy of the program as a process of its own.
#pragma once

#include <QString>

namespace rxm {

// Starts program detached, with no arguments; 0 when it runs, else the launcher's error number (errno),
// -1 when the launcher gave no recognisable one.
int StartProgramDetached(const QString& program);

}  // namespace rxm
