// Work Qt does on the start's first widget and first text, begun on threads as soon as the application
// exists, so that it runs while the program reads its settings and builds its window.
#pragma once

#include <thread>

namespace rxm {

class WarmStart {
 public:
  // After the QApplication; ends (joins) before it goes.
  WarmStart();
  ~WarmStart();
  WarmStart(const WarmStart&) = delete;
  WarmStart& operator=(const WarmStart&) = delete;

 private:
  std::jthread bus_;    // the session bus, which the accessibility bridge asks for on the first widget
  std::jthread fonts_;  // fontconfig's set-up and Qt's list of families, read before the first font is found
};

}  // namespace rxm
