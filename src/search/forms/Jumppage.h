// TJumpPageDLG: asks for the page to jump to, by a four-digit edit or a scroll bar whose right end is page 1.
#pragma once

#include <QDialog>

#include <cstdint>

#include "core/Editor.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace rxm {

class TJumpPageDLG : public QDialog {
  Q_OBJECT
 public:
  TJumpPageDLG(Editor& ed, QWidget* parent);

  // The page accepted; 0 when the dialog was cancelled or the edit left empty.
  std::int32_t JumpTarget() const { return jumpTarget_; }

  // OK and Enter: the edit's number, or a refusal of text that is no number (the dialog stays open).
  void accept() override;
  // Cancel and Esc: no jump.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RangeClick(std::int32_t range);
  void PageScrlBarChange(int position);
  std::int32_t CheckedRange() const;

  Editor& ed_;
  QLabel* pageLbl_;
  QRadioButton* rdBtn9999_;
  QRadioButton* rdBtn1000_;
  QRadioButton* rdBtn500_;
  QScrollBar* pageScrlBar_;
  QLineEdit* pageMskEdt_;
  std::int32_t jumpTarget_ = 0;
};

// The dialog over main (made once, so the range chosen stays), run modally: its JumpTarget.
std::int32_t AskJumpPage(Editor& ed, QWidget& main);

}  // namespace rxm
