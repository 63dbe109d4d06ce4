// TPrintingDLG: the window shown while printing, with the page being printed, a moving pen and the abort button.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string_view>

#include "core/Editor.h"

class QLabel;
class QPushButton;

namespace rxm {


class TPrintingDLG : public QDialog {
  Q_OBJECT
 public:
  TPrintingDLG(Editor& ed, QWidget* parent);

  // Shows the window with caption, "0000" and the pen at its first place, and paints it at once.
  void ShowPrinting(std::string_view caption);
  // PrintPageLbl := "%.4d" of page; the window is painted at once.
  void SetPage(std::int32_t page);
  // PenImg to left; the window is painted at once.
  void MovePen(int left);

  QLabel* PenImg() const { return penImg_; }
  QLabel* PrintPageLbl() const { return printPageLbl_; }
  QPushButton* PrintAbortBtn() const { return printAbortBtn_; }

 protected:
  // Closing the window is no abort; only the button aborts.
  void reject() override {}

 private:
  void PrintAbortBtnClick();

  Editor& ed_;
  QLabel* penImg_;
  QLabel* printPageLbl_;
  QPushButton* printAbortBtn_;
};

}  // namespace rxm
