// Finding or making a dialog that its owner keeps for the run, so that it remembers its state.
#pragma once

#include <QWidget>

#include <utility>

namespace rxm {

// owner's dialog of class D, made from args on first use; args must make the dialog a child of owner.
template <class D, class... A>
D& DialogOf(QWidget& owner, A&&... args) {
  if (D* found = owner.findChild<D*>(QString(), Qt::FindDirectChildrenOnly)) return *found;
  D* made = new D(std::forward<A>(args)...);
  Q_ASSERT(made->parent() == &owner);  // else the next call would make another one
  return *made;
}

}  // namespace rxm
