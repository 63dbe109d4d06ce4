#include "platform/EventPump.h"

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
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
  bool keyReleased = false;   // a key went up, not as one of the auto-repeat's release and press pairs
  bool leftReleased = false;  // the left button went up

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (policy_) {
      case PumpPolicy::PagingKey:
        if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) keyReleased = true;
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
  PumpPolicy policy_;
};

}  // namespace

PumpReport PumpEvents(PumpPolicy policy) {
  PumpFilter filter(policy);
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return {};
  app->installEventFilter(&filter);
  QCoreApplication::processEvents();
  app->removeEventFilter(&filter);
  PumpReport report;
  report.keyReleased = filter.keyReleased;
  report.leftButtonHeld = !filter.leftReleased && (QGuiApplication::mouseButtons() & Qt::LeftButton);
  return report;
}

}  // namespace rxm
