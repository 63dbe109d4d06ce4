// THajimemasiteDLG, the greeting of the first start: "はじめまして" in one vertical column.
#pragma once

#include <QWidget>

#include "core/Editor.h"

namespace rxm {

class THajimemasiteDLG : public QWidget {
  Q_OBJECT
 public:
  // lowColorDisplay chooses the window's colour.
  explicit THajimemasiteDLG(bool lowColorDisplay);
};

// ShowGreeting: shows the greeting centred on the screen and one caption higher, waits 1,000 ms on the tick
// counter and releases it.
void ShowGreeting(Editor& ed);

}  // namespace rxm
