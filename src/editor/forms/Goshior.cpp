#include "editor/forms/Goshior.h"

#include <QListWidget>
#include <QPushButton>

#include "editor/Bookmarks.h"

namespace rxm {

TGotoShioriDLG::TGotoShioriDLG(Editor& ed, QWidget* main)
    : TShioriDLG(ed, main, "GoLbl", "《 栞へ移動 》", "GoLstBox", "GoBtn", "移動(&G)") {
  setObjectName(QStringLiteral("GotoShioriDLG"));
  connect(ActionBtn(), &QPushButton::clicked, this, &TGotoShioriDLG::GoBtnClick);
  connect(List(), &QListWidget::itemDoubleClicked, this, &TGotoShioriDLG::GoBtnClick);
}

void TGotoShioriDLG::GoBtnClick() {
  if (List()->selectedItems().isEmpty()) return;
  GoToBookmarkAt(ed_, List()->currentRow());
  InvertCaretBox();
}

void ShowGotoShiori(Editor& ed, QWidget* main) {
  if (ed.bookmarks.lastBookmark < 0) return;
  auto* dialog = main->findChild<TGotoShioriDLG*>();
  if (!dialog) dialog = new TGotoShioriDLG(ed, main);
  dialog->Run(ed.dialogMemory.gotoShioriPlaced);
}

}  // namespace rxm
