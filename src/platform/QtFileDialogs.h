// The file dialogs of the main window on Qt: titles and filters, and a save that names a writable place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Dialogs.h"

class QWidget;

namespace rxm {

// Runs dialog over parent starting at initialName (a "*" pattern starts nowhere in particular); the chosen
// path, nullopt when cancelled. A save is asked again until its folder exists and the file may be written.
std::optional<std::string> RunQtFileDialog(QWidget* parent, FileDialog dialog, std::string_view initialName);

// The text save dialog, which also offers "UTF-8 ﾃｷｽﾄﾌｧｲﾙ": proposed selects its filter first; the chosen
// path and the kind of the filter selected at the end (the proposed one for the filters of no text kind).
std::optional<TextSaveChoice> RunQtTextSaveDialog(QWidget* parent, std::string_view initialName, TextKind proposed,
                                                  std::string_view notice = {});

}  // namespace rxm
