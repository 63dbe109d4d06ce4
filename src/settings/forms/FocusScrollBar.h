// A scroll bar of the options dialog that the keyboard reaches: Tab and a click give it the focus, a frame
// shows it, the arrows move it one step, PageUp and PageDown a page, Home and End to its ends.
#pragma once

#include <QScrollBar>

namespace rxm {

class FocusScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  FocusScrollBar(Qt::Orientation orientation, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace rxm
