// What the two bookmark dialogs share: the form, its first place, the list, and the inverted caret box.
#pragma once

#include <QDialog>

#include "core/Editor.h"
#include "platform/PageAccess.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace rxm {

class TShioriDLG : public QDialog {
  Q_OBJECT
 public:
  // A dialog of main's over page with the title label text, the action button actionText and their object
  // names.
  TShioriDLG(Editor& ed, QWidget* main, PageAccess& page, const char* labelName, const char* labelText,
             const char* listName, const char* actionName, const char* actionText);

  QListWidget* List() const { return list_; }
  QPushButton* ActionBtn() const { return actionBtn_; }

  // Shows the dialog modally: placed beside the main window the first time after placed was cleared, the
  // list filled with the first entry selected. The focus goes back to the page afterwards.
  void Run(bool& placed);

  // CloseBtn or Esc: the page repainted without the inverted box, then closed.
  void reject() override;

 protected:
  // The list rebuilt from the bookmark table; the focus to the action button.
  void FillBookmarkList();
  // The caret's ruled box stands out inverted from now until the dialog closes.
  void InvertCaretBox();

  bool eventFilter(QObject* watched, QEvent* event) override;

  Editor& ed_;
  QWidget* main_;     // the main window, the dialog's owner
  PageAccess& page_;  // where the caret box is inverted

 private:
  QLabel* label_;
  QListWidget* list_;
  QPushButton* actionBtn_;
  QPushButton* closeBtn_;
  bool caretBoxInverted_ = false;
};

}  // namespace rxm
