#include "editor/forms/Delshior.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

#include "editor/Bookmarks.h"

namespace rxm {

TDeleteShioriDLG::TDeleteShioriDLG(Editor& ed, QWidget* main)
    : TShioriDLG(ed, main, "DelLbl", "《 栞を削除 》", "DelLstBox", "DelBtn", "削除(&D)") {
  setObjectName(QStringLiteral("DeleteShioriDLG"));
  connect(ActionBtn(), &QPushButton::clicked, this, &TDeleteShioriDLG::DelBtnClick);
  connect(List(), &QListWidget::itemDoubleClicked, this, &TDeleteShioriDLG::DelBtnClick);
}

void TDeleteShioriDLG::DelBtnClick() {
  QListWidget* list = List();
  if (list->selectedItems().isEmpty()) return;
  const int a = list->currentRow();
  const QModelIndex top = list->indexAt(QPoint(0, 0));
  const int topRow = top.isValid() ? top.row() : 0;
  DeleteBookmarkAt(ed_, a);
  FillBookmarkList();
  if (list->count() > 0) {
    list->scrollToItem(list->item(std::min(topRow, list->count() - 1)), QAbstractItemView::PositionAtTop);
    if (a > 0) {
      list->setCurrentRow(a - 1);
    } else {
      list->setCurrentRow(-1);  // the first entry went: none is selected
    }
  }
  InvertCaretBox();
}

void ShowDeleteShiori(Editor& ed, QWidget* main) {
  if (ed.bookmarks.lastBookmark < 0) return;
  auto* dialog = main->findChild<TDeleteShioriDLG*>();
  if (!dialog) dialog = new TDeleteShioriDLG(ed, main);
  dialog->Run(ed.dialogMemory.deleteShioriPlaced);
}

}  // namespace rxm
