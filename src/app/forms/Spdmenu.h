// TSpeedMenu, the button palette: one button for each frequent command and the count of the cells in use.
#pragma once

#include <QLabel>

#include <cstdint>

#include "app/forms/ToolWindow.h"

namespace rxm {

class TSpeedMenu : public ToolWindow {
  Q_OBJECT
 public:
  // Buttons run their commands through run; shown is the show event's update and placement.
  TSpeedMenu(QWidget* owner, std::function<void(Command)> run, std::function<void()> shown);

  // UsingZenkakuLbl: the cells in use with thousands separators.
  void SetCellsInUse(std::int32_t cells);
  // The window's colour and the labels' colour (the body font's).
  void SetColors(const QColor& window, const QColor& labels);

 private:
  QLabel* usingZenkakuLbl_;  // UsingZenkakuLbl
  QLabel* mojiLbl_;          // MojiLbl "文字"
  QLabel* zenkakuLbl_;       // ZenkakuLbl "(全角)"
};

}  // namespace rxm
