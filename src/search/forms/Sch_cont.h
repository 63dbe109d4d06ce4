// TSearchContinueDLG: the bar that asks whether the search goes on.
#pragma once

#include "search/forms/SearchBar.h"

namespace rxm {

class TSearchContinueDLG : public SearchBar {
  Q_OBJECT
 public:
  explicit TSearchContinueDLG(QWidget& main);
  // Shows the bar modally: true for Yes; No and Escape answer false.
  bool Ask();
};

// The main window's continue bar, made once.
bool AskSearchContinue(QWidget& main);

}  // namespace rxm
