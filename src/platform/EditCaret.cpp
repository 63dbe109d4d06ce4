/*
 * Keeps the caret's box and blink phase and asks the page to repaint an existing caret's box when
 * they change; Paint then draws from that state.
 */
#include "platform/EditCaret.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <QWidget>

namespace rxm {

EditCaret::EditCaret(QWidget& page) : page_(page) {
  connect(&timer_, &QTimer::timeout, this, [this] { Blink(); });
}

void EditCaret::Create(QSize size) {
  // Invalidated before size_ changes, since a smaller new box would leave the old one's edge on
  // the page.
  if (exists_) page_.update(Box());
  size_ = size;
  exists_ = true;
  Restart();
}

void EditCaret::Destroy() {
  if (!exists_) return;
  exists_ = false;
  timer_.stop();
  page_.update(Box());
}

void EditCaret::Move(QPoint topLeft) {
  if (exists_) page_.update(Box());
  pos_ = topLeft;
  if (exists_) Restart();
}

void EditCaret::Paint(QPainter& painter) const {
  if (!Visible()) return;
  painter.save();
  // Difference with white turns each channel v into 255 - v, so black on white shows as white on
  // black.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.fillRect(Box(), Qt::white);
  painter.restore();
}

void EditCaret::Blink() {
  on_ = !on_;
  page_.update(Box());
}

void EditCaret::Restart() {
  on_ = true;
  page_.update(Box());
  // A flash time of 0 or less means a caret that does not blink.
  const int period = QGuiApplication::styleHints()->cursorFlashTime();
  if (period > 0) {
    timer_.start(period / 2);
  } else {
    timer_.stop();
  }
}

}  // namespace rxm
