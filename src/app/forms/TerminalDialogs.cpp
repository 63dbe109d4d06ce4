#include "app/forms/TerminalDialogs.h"

#include <cstdio>
#include <string>

namespace rxm {

BoxAnswer TerminalDialogs::MessageBox(BoxOwner, std::string_view text, BoxStyle style) {
  // Nobody is there to agree: a question is answered no, which keeps the document as it is, and the run goes
  // on without a word; a notice is shown and taken; an error or a warning is shown and fails the run.
  const bool fault = style == BoxStyle::Error || style == BoxStyle::Warning;
  if (!fault && style != BoxStyle::Information) return BoxAnswer::No;
  std::string line(text);
  for (char& c : line) {
    if (c == '\r') c = '\n';
  }
  std::fprintf(stderr, "rxmwin: %s\n", line.c_str());
  if (fault && (harmless.empty() || text != harmless)) failed = true;
  return BoxAnswer::Ok;
}

}  // namespace rxm
