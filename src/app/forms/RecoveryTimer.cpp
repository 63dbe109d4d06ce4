/*
 * A repeating timer refreshes the recovery copy from the message loop; a tick that meets a modal
 * window or popup is dropped, and the next one tries again.
 */
#include "app/forms/RecoveryTimer.h"

#include <QApplication>

#include "app/RecoveryCopies.h"

namespace rxm {

RecoveryTimer::RecoveryTimer(Editor& ed, QObject* parent) : QObject(parent), ed_(ed) {
  connect(&timer_, &QTimer::timeout, this, &RecoveryTimer::Tick);
  timer_.start(kRecoveryTickMs);
}

void RecoveryTimer::Tick() {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  KeepRecoveryCopy(ed_);
}

}  // namespace rxm
