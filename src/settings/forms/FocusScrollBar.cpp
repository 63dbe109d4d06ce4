#include "settings/forms/FocusScrollBar.h"

#include <QKeyEvent>
#include <QPainter>

namespace rxm {

FocusScrollBar::FocusScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  // A plain scroll bar never takes the focus, so the dialog's bars could not be used without the mouse.
  setFocusPolicy(Qt::StrongFocus);
}

void FocusScrollBar::keyPressEvent(QKeyEvent* event) {
  // The arrows along the bar move its thumb their way, whatever the style's own reading of them.
  const bool vertical = orientation() == Qt::Vertical;
  SliderAction action = SliderNoAction;
  switch (event->key()) {
    case Qt::Key_Up: action = vertical ? SliderSingleStepSub : SliderNoAction; break;
    case Qt::Key_Down: action = vertical ? SliderSingleStepAdd : SliderNoAction; break;
    case Qt::Key_Left: action = vertical ? SliderNoAction : SliderSingleStepSub; break;
    case Qt::Key_Right: action = vertical ? SliderNoAction : SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = SliderPageStepSub; break;
    case Qt::Key_PageDown: action = SliderPageStepAdd; break;
    case Qt::Key_Home: action = SliderToMinimum; break;
    case Qt::Key_End: action = SliderToMaximum; break;
    default: break;
  }
  if (action == SliderNoAction || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QScrollBar::keyPressEvent(event);
    return;
  }
  triggerAction(action);
  event->accept();
}

void FocusScrollBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (!hasFocus()) return;
  // The styles draw no focus on a scroll bar: a frame in the highlight colour, two pixels wide, shows it.
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::Highlight), 2));
  p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void FocusScrollBar::focusInEvent(QFocusEvent* event) {
  QScrollBar::focusInEvent(event);
  update();
}

void FocusScrollBar::focusOutEvent(QFocusEvent* event) {
  QScrollBar::focusOutEvent(event);
  update();
}

}  // namespace rxm
