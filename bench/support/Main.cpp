// The main of the benchmarks that need no window: the run, then each benchmark's ratio to its floor.
#include "Ratios.h"

int main(int argc, char** argv) { return rxm::bench::RunWithRatios(argc, argv); }
