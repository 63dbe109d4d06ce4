// Qt's keys and scroll-bar actions as the core's key codes and scroll reports.
#pragma once

#include "core/Command.h"
#include "core/KeyEvent.h"

#include <QString>

class QKeyEvent;

namespace rxm {

// The core's key code of a Qt key; Key::Other for a key the dispatch has no action for.
Key ToKey(int qtKey);

// The key press as the key dispatch takes it; Backtab counts as Shift+Tab whatever the modifiers say.
KeyEvent ToKeyEvent(const QKeyEvent& event);

// The printable text a key press brings without the input method (direct input, or none running); empty
// for a key with Ctrl, Alt or Meta, and for the control characters of Tab, Enter, Backspace, Esc, Delete.
QString TypedText(const QKeyEvent& event);

// The report of a QAbstractSlider action of the page scroll bar.
ScrollCode ToScrollCode(int sliderAction);

}  // namespace rxm
