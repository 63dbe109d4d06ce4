// What the window manager tells of the program's top-level windows and is told about them: the frame it
// puts around each (known before a window is first shown), and the kind of the tool windows.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace rxm {

// The frame around top-level w as the window manager reports it: on X11 its _NET_FRAME_EXTENTS, asked for
// with _NET_REQUEST_FRAME_EXTENTS while w has not been shown yet (a wait of a few milliseconds); elsewhere
// Qt's frame once w is shown. No margins without a window manager.
QMargins FrameMarginsOf(QWidget& w);

// w's outer frame on the screen: its client area, where it stands or will stand, with the frame around it.
QRect OuterFrame(QWidget& w);

// Puts w's outer frame's top-left corner at frame. The client area is placed, at the frame's margins inside
// that corner: a place the window manager keeps exactly, whether or not Qt has learnt the frame yet.
void MoveFrameTo(QWidget& w, QPoint frame);

// Declares w to the window manager as a toolbar of its owner (then a utility window, for those that know no
// toolbars): a caption with a close box only, above its owner and below the owner's dialogs. X11 only.
void DeclareToolWindow(QWidget& w);

// True for a native event that is a press of a mouse button (X11; false elsewhere).
bool IsNativeButtonPress(const QByteArray& eventType, const void* message);

}  // namespace rxm
