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
  // The same once the events already queued (the page's repaint among them) are handled; several counts
  // before then show the last.
  void QueueCellsInUse(std::int32_t cells);
  // The window's colour and the labels' colour (the body font's).
  void SetColors(const QColor& window, const QColor& labels);

 private:
  void ShowQueuedCells();

  QLabel* usingZenkakuLbl_;       // UsingZenkakuLbl
  QLabel* mojiLbl_;               // MojiLbl "文字"
  QLabel* zenkakuLbl_;            // ZenkakuLbl "(全角)"
  std::int32_t queuedCells_ = 0;  // the count QueueCellsInUse shows next
  bool cellsQueued_ = false;
};

}  // namespace rxm
