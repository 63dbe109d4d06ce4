#include "platform/EventPump.h"

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace rxm {
namespace {

// Keyboard, mouse and touch input, which the paging loops keep from reaching any widget.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
  }
}

// The printing window, or a widget in it: the one place input may go while printing.
bool InPrintingWindow(QObject* target) {
  if (auto* w = qobject_cast<QWidget*>(target)) return w->window()->property(kPrintPumpPassProperty).toBool();
  if (auto* w = qobject_cast<QWindow*>(target)) return w->property(kPrintPumpPassProperty).toBool();
  return false;
}

// Drops what the policy keeps from the widgets and notes the events the loop waits for.
class PumpFilter : public QObject {
 public:
  explicit PumpFilter(PumpPolicy policy) : policy_(policy) {}
  // A key went up, not as one of the auto-repeat's release and press pairs. The X server sends such a pair
  // with one timestamp; when the press has not arrived yet, Qt takes the release for a real one, so the
  // release stands only once no press of that key and time follows.
  bool keyReleased = false;
  int releasedKey = 0;           // the key of keyReleased
  unsigned long releasedAt = 0;  // and its timestamp
  bool leftReleased = false;     // the left button went up

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (policy_) {
      case PumpPolicy::PagingKey:
        if (event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress)
          NoteKey(*static_cast<QKeyEvent*>(event));
        return IsInput(event->type());
      case PumpPolicy::ScrollBarButton:
        // The release is passed on, so that the bar ends its press.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          leftReleased = true;
          return false;
        }
        // A scroll bar's own repeat would start a second paging loop inside the first.
        if (event->type() == QEvent::Timer) return qobject_cast<QAbstractSlider*>(target) != nullptr;
        return IsInput(event->type());
      case PumpPolicy::PrintAbort: return IsInput(event->type()) && !InPrintingWindow(target);
    }
    return false;
  }

 private:
  void NoteKey(const QKeyEvent& key) {
    if (key.isAutoRepeat()) return;
    if (key.type() == QEvent::KeyRelease) {
      keyReleased = true;
      releasedKey = key.key();
      releasedAt = key.timestamp();
    } else if (keyReleased && key.key() == releasedKey && key.timestamp() == releasedAt) {
      keyReleased = false;  // the rest of an auto-repeat pair
    }
  }

  PumpPolicy policy_;
};

// How long a release waits for the press of its auto-repeat pair; the server sends both at once.
constexpr int kRepeatPairWaitMs = 3;

}  // namespace

PumpReport PumpEvents(PumpPolicy policy) {
  PumpFilter filter(policy);
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return {};
  app->installEventFilter(&filter);
  QCoreApplication::processEvents();
  if (filter.keyReleased) {
    QElapsedTimer waited;
    waited.start();
    // At least one more look, however long this thread waited to run again.
    do {
      QThread::usleep(200);
      QCoreApplication::processEvents();
    } while (filter.keyReleased && waited.elapsed() < kRepeatPairWaitMs);
  }
  app->removeEventFilter(&filter);
  PumpReport report;
  report.keyReleased = filter.keyReleased;
  report.leftButtonHeld = !filter.leftReleased && (QGuiApplication::mouseButtons() & Qt::LeftButton);
  return report;
}

}  // namespace rxm
