// PageWidget, TMain's client area: the page and, along its bottom, the page scroll bar.
#pragma once

#include <QScrollBar>
#include <QWidget>

#include "core/Editor.h"

namespace rxm {

class TMain;

// Its handlers only translate an event into one of the main window's page operations.
class PageWidget : public QWidget {
  Q_OBJECT
 public:
  PageWidget(Editor& ed, TMain& main, QWidget* parent);

  QScrollBar* ScrollBar() const { return scrollBar_; }

 Q_SIGNALS:
  void firstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // The scroll bar's wheel turns pages as the page's does.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  // Tab belongs to the page: it opens the spot input, it does not move the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  Editor& ed_;
  TMain& main_;            // receives the translated events
  QScrollBar* scrollBar_;  // PageScrlBar

  // A notch a page: the wheel's turn (in eighths of a degree, 120 a notch) not yet a whole notch.
  void TurnPages(QWheelEvent* event);
  int wheelRest_ = 0;
};

}  // namespace rxm
