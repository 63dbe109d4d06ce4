#include "app/forms/EpubExport.h"
#include "app/forms/Program.h"

int main(int argc, char** argv) {
  // The book export runs without a window.
  if (const int epub = rxm::RunEpubCommandLine(argc, argv); epub >= 0) return epub;
  return rxm::RunProgram(argc, argv);
}
