/*
 * Ties the delete button and a double click on an entry to one handler, which removes the
 * bookmark, refills the list and has the page show the caret box. Rows are used directly as
 * bookmark positions, so the list is rebuilt from the table after a deletion to keep both in step.
 * The dialog does not open while there are no bookmarks.
 */
#include "editor/forms/Delshior.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "editor/Bookmarks.h"
#include "platform/DialogOf.h"

namespace rxm {

TDeleteShioriDLG::TDeleteShioriDLG(Editor& ed, QWidget* main, PageAccess& page)
    : TShioriDLG(ed, main, page, "DelLbl", "《 栞を削除 》", "DelLstBox", "DelBtn", "削除(&D)") {
  setObjectName(QStringLiteral("DeleteShioriDLG"));
  connect(ActionBtn(), &QPushButton::clicked, this, &TDeleteShioriDLG::DelBtnClick);
  connect(List(), &QListWidget::itemDoubleClicked, this, &TDeleteShioriDLG::DelBtnClick);
}

void TDeleteShioriDLG::DelBtnClick() {
  QListWidget* list = List();
  if (list->selectedItems().isEmpty()) return;
  const int a = list->currentRow();
  // Read before the refill, which clears the list and loses the scroll place.
  const QModelIndex top = list->indexAt(QPoint(0, 0));
  const int topRow = top.isValid() ? top.row() : 0;
  DeleteBookmarkAt(ed_, a);
  FillBookmarkList();
  if (list->count() > 0) {
    // The list may have become shorter than the old top row: with topRow 4 and 4 entries left, row
    // 3 is used.
    list->scrollToItem(list->item(std::min(topRow, list->count() - 1)), QAbstractItemView::PositionAtTop);
    if (a > 0) {
      list->setCurrentRow(a - 1);
    } else {
      list->setCurrentRow(-1);  // the first entry went: none is selected
    }
  }
  InvertCaretBox();
}

void ShowDeleteShiori(Editor& ed, QWidget& main, PageAccess& page) {
  if (ed.bookmarks.lastBookmark < 0) return;
  DialogOf<TDeleteShioriDLG>(main, ed, &main, page).Run(ed.dialogMemory.deleteShioriPlaced);
}

}  // namespace rxm
