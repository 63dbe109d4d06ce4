// TFunctionKeyDLG, the function-key strip: what F1 to F9 do, and the same commands on a click.
#pragma once

#include "app/forms/ToolWindow.h"

namespace rxm {

class TFunctionKeyDLG : public ToolWindow {
  Q_OBJECT
 public:
  // Buttons run their commands through run; shown is the show event's placement.
  TFunctionKeyDLG(QWidget* owner, std::function<void(Command)> run, std::function<void()> shown);
};

}  // namespace rxm
