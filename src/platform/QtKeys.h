// Qt's keys and scroll-bar actions as the core's key codes and scroll reports.
#pragma once

#include "app/Commands.h"
#include "core/KeyEvent.h"

class QKeyEvent;

namespace rxm {

// The core's key code of a Qt key; Key::Other for a key the dispatch has no action for.
Key ToKey(int qtKey);

// The key press as the key dispatch takes it; Backtab counts as Shift+Tab whatever the modifiers say.
KeyEvent ToKeyEvent(const QKeyEvent& event);

// The report of a QAbstractSlider action of the page scroll bar.
ScrollCode ToScrollCode(int sliderAction);

}  // namespace rxm
