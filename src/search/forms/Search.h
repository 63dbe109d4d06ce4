// TSearchDLG: the search string, the replacement and the direction, one dialog for search and replace.
#pragma once

#include <QDialog>

#include <functional>

#include "core/Dialogs.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rxm {

class TSearchDLG : public QDialog {
  Q_OBJECT
 public:
  explicit TSearchDLG(QWidget* parent);

  // Shows the dialog modally in search or (replace) replace mode; each OK hands the boxes to ok. True when
  // it was closed with OK; its boxes, lists and direction stay for the next run.
  bool Run(bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // OK: the texts for the handler; refused, the focus goes back to the box at fault and the dialog stays.
  void OKBtnClick();
  // A text the box did not hold when the dialog opened goes to the end of its list.
  static void RememberText(QComboBox* box, const QString& opened);

  QLabel* searchLbl_;
  QComboBox* searchCbBox_;
  QLabel* replaceLbl_;
  QComboBox* replaceCbBox_;
  QRadioButton* beginRdBtn_;
  QRadioButton* endRdBtn_;
  QPushButton* okBtn_;
  bool replace_ = false;
  QString openedSearch_;  // the boxes' texts when the dialog opened
  QString openedReplace_;
  std::function<SearchVerdict(const SearchTexts&)> ok_;
};

// The main window's search dialog (made once, so that it keeps its contents), run as TSearchDLG::Run.
bool RunSearchDialog(QWidget& main, bool replace, const std::function<SearchVerdict(const SearchTexts&)>& ok);

}  // namespace rxm
