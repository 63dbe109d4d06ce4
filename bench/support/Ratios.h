// Each benchmark next to its floor: a pair named once beside the benchmarks, and after the run one line per
// pair with both times and their ratio, so that no figure has to be compared by hand or quoted in a comment.
#pragma once

namespace rxm::bench {

// Names floor as the least work path's benchmark can do; both are function names given to BENCHMARK.
// Returns true, so that it can initialise a constant at namespace scope (RXM_FLOOR).
bool AddFloor(const char* path, const char* floor);

// Runs the benchmarks that the command line selects and prints the ratio of each pair that both ran in.
int RunWithRatios(int argc, char** argv);

}  // namespace rxm::bench

// RXM_FLOOR(BM_Path, BM_Floor) after both are defined: BM_Path's time is reported against BM_Floor's.
#define RXM_FLOOR(path, floor) \
  [[maybe_unused]] static const bool rxm_floor_##path##_##floor = ::rxm::bench::AddFloor(#path, #floor)
