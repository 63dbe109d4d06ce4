/*
 * Passes the command line to RunProgram, whose result becomes the exit code.
 */
#include "app/forms/Program.h"

int main(int argc, char** argv) { return rxm::RunProgram(argc, argv); }
