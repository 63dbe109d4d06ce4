#include "app/forms/PageWidget.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include "app/forms/Mainunit.h"
#include "core/PageState.h"
#include "platform/QtKeys.h"

namespace rxm {

PageWidget::PageWidget(Editor& ed, TMain& main, QWidget* parent)
    : QWidget(parent), ed_(ed), main_(main), scrollBar_(new QScrollBar(Qt::Horizontal, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);  // text reaches the page only through the input method
  scrollBar_->setObjectName(QStringLiteral("PageScrlBar"));
  scrollBar_->setRange(1, 100);
  scrollBar_->setValue(100);  // the start of the text, at the right end
  scrollBar_->setSingleStep(1);
  scrollBar_->setPageStep(1);
  scrollBar_->setFocusPolicy(Qt::NoFocus);  // typing always goes to the page
  scrollBar_->setLayoutDirection(Qt::LeftToRight);
  connect(scrollBar_, &QAbstractSlider::actionTriggered, this, [this](int action) {
    // The painters set the thumb after the command; the bar must not step it on its own.
    if (action != QAbstractSlider::SliderMove) scrollBar_->setSliderPosition(scrollBar_->value());
    main_.Scrolled(ToScrollCode(action), scrollBar_->sliderPosition());
  });
  scrollBar_->installEventFilter(this);
  connect(scrollBar_, &QAbstractSlider::sliderReleased, this,
          [this] { main_.Scrolled(ScrollCode::ThumbPosition, scrollBar_->sliderPosition()); });
}

void PageWidget::wheelEvent(QWheelEvent* event) { TurnPages(event); }

bool PageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scrollBar_ && event->type() == QEvent::Wheel) {
    TurnPages(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void PageWidget::TurnPages(QWheelEvent* event) {
  event->accept();
  wheelRest_ += event->angleDelta().y();
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  // Turned towards the writer (down) is on towards the text's end.
  if (notches != 0) main_.Wheeled(-notches);
}

void PageWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  main_.Display().Paint(painter, event->region());
  if (ed_.process.firstPaintPending) {
    ed_.process.firstPaintPending = false;
    // The first-paint tasks open windows and boxes; they run as soon as this paint has finished.
    QTimer::singleShot(0, this, &PageWidget::firstPainted);
  }
}

void PageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scrollBar_->setGeometry(0, height() - kScrollBarHeight, width(), kScrollBarHeight);
}

void PageWidget::keyPressEvent(QKeyEvent* event) {
  // Alt combinations are the system's and the menu bar's.
  if (event->modifiers() & Qt::AltModifier) {
    event->ignore();
    return;
  }
  main_.KeyPressed(*event);
}

void PageWidget::inputMethodEvent(QInputMethodEvent* event) {
  main_.InputMethod(*event);
  main_.Display().Ime().SetPreedit(*event);
  event->accept();
}

void PageWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) main_.Clicked(event->position().toPoint());
}

void PageWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  main_.DoubleClicked(event->modifiers() & Qt::ShiftModifier, event->modifiers() & Qt::ControlModifier);
}

void PageWidget::contextMenuEvent(QContextMenuEvent* event) { main_.OpenPopupMenu(event->pos()); }

void PageWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // A closing pop-up menu gives the focus back without the page ever having lost it.
  if (event->reason() != Qt::PopupFocusReason) main_.PageFocusIn();
}

void PageWidget::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;
  main_.Display().Ime().CloseIme();
  main_.Display().DestroyEditCaret();
}

QVariant PageWidget::inputMethodQuery(Qt::InputMethodQuery query) const { return main_.Display().Ime().Query(query); }

bool PageWidget::focusNextPrevChild(bool) { return false; }

}  // namespace rxm
