// TYokoSpotInputDLG: the horizontal spot input, a one-line edit laid across the page just below the caret.
#pragma once

#include <QDialog>

#include "core/Editor.h"
#include "platform/PageAccess.h"

class QLineEdit;

namespace rxm {

class TYokoSpotInputDLG : public QDialog {
  Q_OBJECT
 public:
  // A window of main's laid across page.
  TYokoSpotInputDLG(Editor& ed, QWidget& main, PageAccess& page);

  // Shows main's spot input modally (made on first use, kept for the run); returns once Esc closed it.
  static void Run(Editor& ed, QWidget& main, PageAccess& page);

  QLineEdit* Edit() const { return edit_; }

  // The edit emptied, in the body font, and the window across the page directly below the caret's cell.
  void PlaceSpotInput();

 protected:
  // The form sees the keys before the edit: Enter inserts, Esc closes.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void EnterPressed();

  Editor& ed_;
  PageAccess& page_;  // the page the edit lies across
  QLineEdit* edit_;   // YokoSpotInputEdt
};

}  // namespace rxm
