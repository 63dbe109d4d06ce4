// The timer that keeps the recovery copy up to date from the message loop.
#pragma once

#include <QObject>
#include <QTimer>

#include "core/Editor.h"

namespace rxm {

class RecoveryTimer : public QObject {
  Q_OBJECT
 public:
  // Ticks KeepRecoveryCopy on ed from now on, until destroyed.
  explicit RecoveryTimer(Editor& ed, QObject* parent = nullptr);

 private:
  // Not inside a dialog, box or menu: the command that opened it is still running and owns the document.
  void Tick();

  Editor& ed_;
  QTimer timer_;
};

}  // namespace rxm
