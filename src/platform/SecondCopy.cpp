#include "platform/SecondCopy.h"

#include <QProcess>

namespace rxm {
namespace {

// QProcess reports a failed start only as text, "<call>: " followed by the system's error text; the error
// number is the one whose text that is.
int ErrorNumberOf(const QString& errorString) {
  for (int e = 1; e < 256; ++e) {
    if (errorString.endsWith(QStringLiteral(": ") + qt_error_string(e))) return e;
  }
  return -1;
}

}  // namespace

int StartProgramDetached(const QString& program) {
  QProcess process;
  process.setProgram(program);
  if (process.startDetached()) return 0;
  return ErrorNumberOf(process.errorString());
}

}  // namespace rxm
