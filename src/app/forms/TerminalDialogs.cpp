#include "app/forms/TerminalDialogs.h"

#include <cstdio>
#include <string>

namespace rxm {

BoxAnswer TerminalDialogs::MessageBox(BoxOwner, std::string_view text, BoxStyle style) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r') c = '\n';
  }
  std::fprintf(stderr, "rxmwin: %s\n", line.c_str());
  if (style != BoxStyle::Information && (harmless.empty() || text != harmless)) failed = true;
  // Nobody is there to agree: a question is answered no, a notice taken.
  const bool notice = style == BoxStyle::Error || style == BoxStyle::Warning || style == BoxStyle::Information;
  return notice ? BoxAnswer::Ok : BoxAnswer::No;
}

}  // namespace rxm
