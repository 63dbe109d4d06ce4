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
  // Nobody is there to agree: a question is answered no, which keeps the document as it is, and the run goes
  // on; a notice is taken; an error or a warning fails the run.
  const bool fault = style == BoxStyle::Error || style == BoxStyle::Warning;
  if (fault && (harmless.empty() || text != harmless)) failed = true;
  return fault || style == BoxStyle::Information ? BoxAnswer::Ok : BoxAnswer::No;
}

}  // namespace rxm
