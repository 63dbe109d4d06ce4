// TOptionSetOkDLG: the short notice that settings have been applied, shown on the old system only.
#pragma once

#include <QDialog>

class QLineEdit;
class QTimer;

namespace rxm {

class TOptionSetOkDLG : public QDialog {
  Q_OBJECT
 public:
  // A borderless strip of 120 by 5 pixels in colour, centred on the screen.
  TOptionSetOkDLG(const QColor& colour, QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* setOkEdit_;
  QTimer* optionOkTimer_;
};

// Shows the notice modally over main in colour; it closes itself at the first tick of its timer.
void ShowOptionSetOkNotice(QWidget& main, const QColor& colour);

}  // namespace rxm
