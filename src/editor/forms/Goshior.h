// TGotoShioriDLG: the list of bookmarks to go to; the dialog stays open while the writer goes from one to another.
#pragma once

#include "editor/forms/ShioriDialog.h"

namespace rxm {

class TGotoShioriDLG : public TShioriDLG {
  Q_OBJECT
 public:
  TGotoShioriDLG(Editor& ed, QWidget* main, PageAccess& page);

  // The selected bookmark's page with the caret on its cell, the caret box inverted.
  void GoBtnClick();
};

// MS_GoShiori: the dialog of main (made once), when a bookmark exists.
void ShowGotoShiori(Editor& ed, QWidget& main, PageAccess& page);

}  // namespace rxm
