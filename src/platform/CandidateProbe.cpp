#include "platform/CandidateProbe.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace rxm {
namespace {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

std::vector<QRect> ForeignPopups(const QWidget& own) {
  std::vector<QRect> out;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !own.window()->internalWinId()) return out;
  xcb_connection_t* c = x11->connection();
  if (!c) return out;
  const xcb_window_t self = static_cast<xcb_window_t>(own.window()->internalWinId());
  // Every window of one client shares the bits outside the resource mask.
  const std::uint32_t mask = xcb_get_setup(c)->resource_id_mask;
  Reply<xcb_query_tree_reply_t> mine(xcb_query_tree_reply(c, xcb_query_tree(c, self), nullptr));
  if (!mine) return out;
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, mine->root), nullptr));
  if (!tree) return out;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  std::vector<xcb_window_t> foreign;
  for (int i = 0; i < count; ++i)
    if ((children[i] & ~mask) != (self & ~mask)) foreign.push_back(children[i]);
  // All requests first, then the replies: one round trip rather than two per window.
  std::vector<xcb_get_window_attributes_cookie_t> attrs;
  std::vector<xcb_get_geometry_cookie_t> geoms;
  for (xcb_window_t w : foreign) {
    attrs.push_back(xcb_get_window_attributes(c, w));
    geoms.push_back(xcb_get_geometry(c, w));
  }
  for (std::size_t i = 0; i < foreign.size(); ++i) {
    Reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, attrs[i], nullptr));
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, geoms[i], nullptr));
    if (!a || !g || a->map_state != XCB_MAP_STATE_VIEWABLE || !a->override_redirect) continue;
    // Children of the root: their position is already the screen's.
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    if (r.width() >= 16 && r.height() >= 16) out.push_back(r);
  }
  return out;
}

QRect PopupPlacedFrom(const std::vector<QRect>& popups, const QRect& anchor) {
  // Frameworks add a shadow or a margin of their own around the list, and push it back inside the screen.
  constexpr int kSlack = 64;
  constexpr int kSideways = 1024;
  QRect best;
  int bestDistance = kSlack + 1;
  for (const QRect& r : popups) {
    if (r.right() < anchor.left() - kSideways || r.left() > anchor.right() + kSideways) continue;
    const int below = std::abs(r.top() - (anchor.bottom() + 1));
    const int above = std::abs(r.bottom() + 1 - anchor.top());
    const int distance = std::min(below, above);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = r;
    }
  }
  return best;
}

}  // namespace rxm
