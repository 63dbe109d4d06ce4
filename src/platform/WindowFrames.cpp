#include "platform/WindowFrames.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace rxm {
namespace {

constexpr auto kFrameWait = std::chrono::milliseconds(250);  // a window manager answers within a few
constexpr auto kFramePoll = std::chrono::milliseconds(2);

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* X11() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t w) {
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
  return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The four cardinals of _NET_FRAME_EXTENTS on w (left, right, top, bottom), when the property is there.
bool ReadExtents(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents, QMargins& out) {
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 || xcb_get_property_value_length(r.get()) != 16)
    return false;
  const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
  out = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
  return true;
}

// Whether the running window manager lists atom among what it supports.
bool Supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
  Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!r || r->type != XCB_ATOM_ATOM || r->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
  const int n = xcb_get_property_value_length(r.get()) / 4;
  for (int i = 0; i < n; ++i)
    if (atoms[i] == atom) return true;
  return false;
}

// Qt's frame: known once the window is shown and the window manager has framed it.
QMargins QtFrame(const QWidget& w) {
  const QRect outer = w.frameGeometry(), inner = w.geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

}  // namespace

QMargins FrameMarginsOf(QWidget& w) {
  xcb_connection_t* c = X11();
  if (!c || !w.isWindow()) return QtFrame(w);
  const xcb_window_t self = static_cast<xcb_window_t>(w.winId());
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  QMargins m;
  if (ReadExtents(c, self, extents, m)) return m;
  const xcb_window_t root = RootOf(c, self);
  const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  if (root == XCB_WINDOW_NONE || !Supports(c, root, request)) return QtFrame(w);
  // Not shown yet: the window manager works the frame out for the window as it stands and sets the property.
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = self;
  ask.type = request;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(c);
  const auto deadline = std::chrono::steady_clock::now() + kFrameWait;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ReadExtents(c, self, extents, m)) return m;
    std::this_thread::sleep_for(kFramePoll);
  }
  return QtFrame(w);
}

QRect OuterFrame(QWidget& w) { return w.geometry().marginsAdded(FrameMarginsOf(w)); }

void MoveFrameTo(QWidget& w, QPoint frame) {
  const QMargins m = FrameMarginsOf(w);
  // By the client area: Qt then asks for that place with static gravity, which the window manager keeps as it
  // is; a place given by the frame is translated by whatever frame Qt believes in at that moment.
  w.setGeometry(QRect(frame + QPoint(m.left(), m.top()), w.size()));
}

void DeclareToolWindow(QWidget& w) {
  xcb_connection_t* c = X11();
  if (!c) return;
  // Window managers give utility windows minimise and maximise boxes (openbox does), toolbars a close box.
  const xcb_atom_t types[] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atom(c, "_NET_WM_WINDOW_TYPE_UTILITY")};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w.winId()), Atom(c, "_NET_WM_WINDOW_TYPE"),
                      XCB_ATOM_ATOM, 32, 2, types);
  xcb_flush(c);
}

bool IsNativeButtonPress(const QByteArray& eventType, const void* message) {
  if (eventType != "xcb_generic_event_t" || !message) return false;
  const auto* e = static_cast<const xcb_generic_event_t*>(message);
  if ((e->response_type & 0x7F) == XCB_BUTTON_PRESS) return true;
  // Qt takes the mouse through the X Input extension: its presses come as generic events of that extension.
  if ((e->response_type & 0x7F) != XCB_GE_GENERIC) return false;
  constexpr std::uint16_t kXiButtonPress = 4;
  const auto* ge = static_cast<const xcb_ge_generic_event_t*>(message);
  if (ge->event_type != kXiButtonPress) return false;
  // The extension's opcode is the connection's for the whole run: asked of the server once, not per click.
  static const int xiOpcode = [] {
    xcb_connection_t* c = X11();
    if (!c) return -1;
    Reply<xcb_query_extension_reply_t> xi(xcb_query_extension_reply(
        c, xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen("XInputExtension")), "XInputExtension"),
        nullptr));
    return xi && xi->present ? static_cast<int>(xi->major_opcode) : -1;
  }();
  return xiOpcode >= 0 && ge->extension == xiOpcode;
}

}  // namespace rxm
