#include "app/forms/MainPlacement.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>

#include "layout/PageGeometry.h"
#include "platform/WindowFrames.h"

namespace rxm {
namespace {

constexpr int kOversizeTries = 3;  // resizes beyond the page put back in a row before the window gives in
constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

std::int16_t ToInt16(int v) { return static_cast<std::int16_t>(std::clamp(v, 0, 32767)); }

void MainPlacement::Size() {
  window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  page_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  ed_.geometry.windowWidth = 32767;
  ed_.geometry.windowHeight = 32767;
  const ClientSize client = PageClientSize(ed_.geometry, ed_.settings);
  const QSize wanted(client.width, client.height);
  // Twice: the menu bar may wrap at the new width and take another row.
  for (int pass = 0; pass < 2; ++pass) {
    int menuHeight = window_.menuBar()->heightForWidth(wanted.width());
    if (menuHeight < 0) menuHeight = window_.menuBar()->sizeHint().height();
    window_.resize(wanted.width(), wanted.height() + menuHeight);
    window_.layout()->invalidate();
    window_.layout()->activate();
  }
  // Whatever the layout gave the page beyond that is taken back from the window.
  if (page_.size() != wanted) {
    window_.resize(window_.size() + (wanted - page_.size()));
    window_.layout()->invalidate();
    window_.layout()->activate();
  }
  window_.setMaximumSize(window_.size());
  // The page and its scroll bar never paint more than one page, whatever size the window is given.
  page_.setMaximumSize(wanted);
  RecordOuterSize();
}

void MainPlacement::RecordOuterSize() {
  // The frame is known only once the window is shown, and may change with the window manager.
  const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
  ed_.geometry.windowWidth = window_.maximumWidth() + frame.width();
  ed_.geometry.windowHeight = window_.maximumHeight() + frame.height();
}

void MainPlacement::Centre() {
  const QScreen* s = window_.screen();
  if (!s) return;
  const QRect avail = s->availableGeometry();
  // The frame as the window manager draws it, known before the window is first shown too.
  const QMargins frame = FrameMarginsOf(window_);
  const QRect outer = window_.geometry().marginsAdded(frame);
  const int captionHeight = std::max(0, frame.top() - frame.bottom());
  const WindowPlace place =
      CentreMainWindow(ScreenSize{ToInt16(avail.width()), ToInt16(avail.height())}, outer.width(), outer.height(),
                       page_.height(), frame.bottom(), captionHeight);
  MoveFrameTo(window_, QPoint(avail.left() + place.left, avail.top() + place.top));
  normalPlace_ = window_.geometry().topLeft();
}

void MainPlacement::StateChanged(const QWindowStateChangeEvent& event) {
  if (!(window_.windowState() & kLarge)) return;
  // The place it leaves, before the window manager's move arrives (moves while restoring may be stale).
  if (!(event.oldState() & kLarge)) normalPlace_ = window_.geometry().topLeft();
  // After the platform has finished applying the state.
  QTimer::singleShot(0, &window_, [this] { KeepPlaceWhenMaximized(); });
}

void MainPlacement::KeepPlaceWhenMaximized() {
  if (!(window_.windowState() & kLarge)) return;
  // Maximized means the page's size where the window stands; the platform would move it and make it larger.
  window_.setWindowState(window_.windowState() & ~kLarge);
  // By the client area: a window manager's frame may change its size as the state changes, and a place
  // given by the frame would drift by the difference.
  window_.setGeometry(QRect(normalPlace_, window_.maximumSize()));
  // The window manager's own moves of the restore follow, and may put back a place it remembers: once they
  // are over, the kept place is taken again.
  restoring_ = true;
  QTimer::singleShot(400, &window_, [this] {
    restoring_ = false;
    if (!(window_.windowState() & kLarge) && window_.geometry().topLeft() != normalPlace_)
      window_.setGeometry(QRect(normalPlace_, window_.maximumSize()));
  });
}

void MainPlacement::Moved() {
  if (!(window_.windowState() & kLarge) && !restoring_) normalPlace_ = window_.geometry().topLeft();
  RecordOuterSize();
}

bool MainPlacement::Resized() {
  // The largest size is only a hint to a window manager; without one the window can be made any size
  // from outside. Put it back at once, before anything is painted at that size. A tiling window manager
  // may insist on its size: after a few tries the window keeps it, and the page still paints one page.
  const QSize bounded = window_.size().boundedTo(window_.maximumSize());
  if (bounded != window_.size() && oversizeResizes_ < kOversizeTries) {
    ++oversizeResizes_;
    window_.resize(bounded);
    return false;
  }
  if (bounded == window_.size()) oversizeResizes_ = 0;
  RecordOuterSize();
  return true;
}

}  // namespace rxm
