/*
 * Ties the move button and a double click on an entry to one handler, which passes the selected
 * row to GoToBookmarkAt and then has the page show the caret box. The list itself stays as it was,
 * so another entry can be chosen next.
 */
#include "editor/forms/Goshior.h"

#include <QListWidget>
#include <QPushButton>

#include "editor/Bookmarks.h"
#include "platform/DialogOf.h"

namespace rxm {

TGotoShioriDLG::TGotoShioriDLG(Editor& ed, QWidget* main, PageAccess& page)
    : TShioriDLG(ed, main, page, "GoLbl", "《 栞へ移動 》", "GoLstBox", "GoBtn", "移動(&G)") {
  setObjectName(QStringLiteral("GotoShioriDLG"));
  connect(ActionBtn(), &QPushButton::clicked, this, &TGotoShioriDLG::GoBtnClick);
  connect(List(), &QListWidget::itemDoubleClicked, this, &TGotoShioriDLG::GoBtnClick);
}

void TGotoShioriDLG::GoBtnClick() {
  // Without a selection there is no row to pass on, and the page stays as it is.
  if (List()->selectedItems().isEmpty()) return;
  GoToBookmarkAt(ed_, List()->currentRow());
  InvertCaretBox();
}

void ShowGotoShiori(Editor& ed, QWidget& main, PageAccess& page) {
  if (ed.bookmarks.lastBookmark < 0) return;
  DialogOf<TGotoShioriDLG>(main, ed, &main, page).Run(ed.dialogMemory.gotoShioriPlaced);
}

}  // namespace rxm
