/*
 * Readies an Editor for a command-line export, first by running start-up with no window and then
 * by loading one file into it.
 */
#include "app/forms/ExportInput.h"

#include <cstdio>

#include "app/Lifecycle.h"
#include "core/InputFile.h"
#include "files/Document.h"
#include "files/TextFile.h"
#include "platform/Paths.h"

namespace rxm {

bool StartWithoutWindow(Editor& ed) {
  StartupEnvironment env;
  env.configDir = ConfigDirectory();
  env.isFirstInstance = false;
  return StartUp(ed, env);
}

bool OpenExportInput(Editor& ed, const std::string& file) {
  // Owned here until return, so the loaders only borrow the open file.
  const std::unique_ptr<InputFile> in = OpenInputFile(file);
  if (!in) {
    std::fprintf(stderr, "rxmwin: cannot open %s\n", file.c_str());
    return false;
  }
  if (IsDocumentFile(file)) {
    LoadDocument(ed, *in, file);
  } else {
    LoadTextFile(ed, *in, file);
  }
  return true;
}

}  // namespace rxm
