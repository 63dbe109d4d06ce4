// TReplaceYesNoDLG: the bar that asks whether the match shown is replaced.
#pragma once

#include "core/Dialogs.h"
#include "search/forms/SearchBar.h"

namespace rxm {

class TReplaceYesNoDLG : public SearchBar {
  Q_OBJECT
 public:
  explicit TReplaceYesNoDLG(QWidget& main);
  // Shows the bar modally: Yes, No, or Exit (also for Escape).
  ReplaceAnswer Ask();
};

// The main window's replace bar, made once.
ReplaceAnswer AskReplace(QWidget& main);

}  // namespace rxm
