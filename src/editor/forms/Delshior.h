// TDeleteShioriDLG: the list of bookmarks to delete; each deletion shows where the bookmark was.
#pragma once

#include "editor/forms/ShioriDialog.h"

namespace rxm {

class TDeleteShioriDLG : public TShioriDLG {
  Q_OBJECT
 public:
  TDeleteShioriDLG(Editor& ed, QWidget* main, PageAccess& page);

  // Removes the selected bookmark, keeps the list's scroll place, selects the entry before it and shows
  // the caret, inverted, where the bookmark was.
  void DelBtnClick();
};

// MS_DelShiori: the dialog of main (made once), when a bookmark exists.
void ShowDeleteShiori(Editor& ed, QWidget& main, PageAccess& page);

}  // namespace rxm
