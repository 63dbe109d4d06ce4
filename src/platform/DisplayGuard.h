// While the application object connects to the display: a start that cannot reach one ends with one line
// on standard error and exit status 1, instead of Qt's abort (and its core file).
#pragma once

#include <QtGlobal>
#include <QString>
#include <QStringList>

namespace rxm {

class DisplayGuard {
 public:
  DisplayGuard();   // holds back Qt's messages until the display is reached
  ~DisplayGuard();  // passes on what was held back
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;

  // The one line told when no display can be reached, from what the environment names.
  static QString NoDisplayLine();

 private:
  QtMessageHandler previous_;
};

}  // namespace rxm
