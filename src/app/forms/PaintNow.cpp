#include "app/forms/PaintNow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

#include "app/TickWait.h"

namespace rxm {
namespace {

// Only the window system's own traffic: exposure and the drawing's hand-over. Input waits in its queue.
constexpr QEventLoop::ProcessEventsFlags kFlushOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
constexpr int kExposeLimitMs = 1000;  // a window the system never exposes is given up on

}  // namespace

void ShowAndPaintNow(QWidget& w) {
  w.setAttribute(Qt::WA_ShowWithoutActivating);
  w.show();
  QElapsedTimer waited;
  waited.start();
  while (w.windowHandle() && !w.windowHandle()->isExposed() && waited.elapsed() < kExposeLimitMs) {
    QCoreApplication::processEvents(kFlushOnly);
    QThread::msleep(1);
  }
  PaintNow(w);
}

void PaintNow(QWidget& w) {
  w.repaint();
  QCoreApplication::processEvents(kFlushOnly);
}

void WaitWithWindow(System& system, std::uint32_t ms) {
  // A millisecond's sleep per poll keeps the busy wait from taking a whole processor.
  WaitTicks(system, ms, [] { QThread::msleep(1); });
}

}  // namespace rxm
