// TOpeningDLG, the splash shown while the program starts.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/System.h"

namespace rxm {

class TOpeningDLG : public QWidget {
  Q_OBJECT
 public:
  TOpeningDLG();
};

// ShowSplash: shows the splash at once, waits 550 ms on the tick counter and releases it; a released window
// stays on screen until the message loop next runs. The result is the window until then.
QPointer<QWidget> ShowSplash(System& system);

}  // namespace rxm
