// Where the input method's candidate list really stands. The frameworks are told only a rectangle and
// place their list from it as they see fit, at a width that depends on its candidates and annotations; the
// X server knows the result.
#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

namespace rxm {

// The mapped override-redirect top-level windows of other clients (candidate lists, suggestion lists),
// in screen pixels; none when the display is not X11.
std::vector<QRect> ForeignPopups(const QWidget& own);

// Of popups, the one placed from anchor (screen pixels): hanging from its bottom, or flipped above its
// top, and not far from it sideways. An empty rectangle when none is.
QRect PopupPlacedFrom(const std::vector<QRect>& popups, const QRect& anchor);

}  // namespace rxm
