// Where the main window stands and how large it is: fitted to one page, centred with the frame the window
// manager draws, kept in place when something maximizes it, never left larger than the page.
#pragma once

#include <QPoint>

#include <cstdint>

#include "core/Editor.h"

class QMainWindow;
class QWidget;
class QWindowStateChangeEvent;

namespace rxm {

// A screen length as the core's geometry takes it.
std::int16_t ToInt16(int v);

class MainPlacement {
 public:
  // Places window, whose central widget page is one manuscript page of ed; both must outlive it.
  MainPlacement(QMainWindow& window, QWidget& page, Editor& ed) : window_(window), page_(page), ed_(ed) {}

  // SizeMainWindow: the client area to the page's size; the outer size becomes the largest the window may take.
  void Size();
  // CentreMainWindow: the client area centred on the screen's available area, by the window manager's frame.
  void Centre();
  // The recorded window size: the page-fitted size with the frame around it.
  void RecordOuterSize();

  // The window's own events, passed on by it after the base class has seen them.
  void StateChanged(const QWindowStateChangeEvent& event);
  void Moved();
  // False when the size was beyond the page and has been put back: nothing else is to follow the resize.
  bool Resized();

 private:
  void KeepPlaceWhenMaximized();

  QMainWindow& window_;
  QWidget& page_;
  Editor& ed_;
  QPoint normalPlace_;       // the client area's place on the screen while not maximized
  bool restoring_ = false;   // a maximize was just undone; the moves that follow are the window manager's
  int oversizeResizes_ = 0;  // resizes beyond the page put back in a row; a window manager may insist
};

}  // namespace rxm
