// TSpecialPrnSetDLG: the additional print settings, orientation, ruled lines, black and page numbers.
#pragma once

#include <QDialog>

#include "core/Dialogs.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace rxm {

class TSpecialPrnSetDLG : public QDialog {
  Q_OBJECT
 public:
  explicit TSpecialPrnSetDLG(QWidget* parent);

  // Opens with options (the focus on OK), and takes the writer's choices back into them on OK.
  bool Run(SpecialPrintOptions& options);
  // The choices as they stand.
  SpecialPrintOptions Choices() const;
  void Show(const SpecialPrintOptions& options);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QRadioButton* tateOkiRdBtn_;
  QRadioButton* yokoOkiRdBtn_;
  QCheckBox* nonKeisenChk_;
  QCheckBox* blackColorChk_;
  QCheckBox* pageNumChk_;
  QPushButton* okBtn_;
};

}  // namespace rxm
