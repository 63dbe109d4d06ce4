// The program's message box on Qt: the caption, the style's icon, Japanese button texts.
#pragma once

#include <QString>

#include <string_view>

#include "core/Dialogs.h"

class QWidget;

namespace rxm {

// UTF-8 with "\r" line breaks, as the core writes messages, to a QString with "\n".
QString MessageText(std::string_view text);

// Shows text modally over owner (null: no owner) in style; the button pressed, Escape as No or Cancel.
BoxAnswer ShowMessageBox(QWidget* owner, std::string_view text, BoxStyle style);

}  // namespace rxm
