/*
 * Times the selected benchmarks and sets each registered pair side by side. AddFloor fills one
 * shared list of name pairs; RunWithRatios then hands a reporter to the benchmark library, which
 * passes results to ReportRuns as they arrive and calls Finalize at the end. There the list is
 * joined by function name with the times collected during the run.
 */
#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rxm::bench {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A local static is built on its first use, so AddFloor works from another source file's
// initialiser whatever order those run in.
Pairs& Floors() {
  static Pairs pairs;  // filled while the benchmarks register themselves, before main
  return pairs;
}

// The console's report, keeping each benchmark's real time in seconds: its median where it was repeated.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      // The key has no arguments in it: a benchmark run with several keeps the last one reported.
      Seen& seen = seconds_[run.run_name.function_name];
      // Once a median is held, a single repetition no longer replaces it.
      if (seen.median && !median) continue;
      // The adjusted time is in the run's own unit; 2.5 ms divided by 1e3 is stored as 0.0025.
      seen = {run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit), median};
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const auto& [path, floor] : Floors()) {
      const auto p = seconds_.find(path), f = seconds_.find(floor);
      // A filter on the command line may leave out either half of a pair; a zero floor would be a
      // division by zero.
      if (p == seconds_.end() || f == seconds_.end() || f->second.seconds <= 0) continue;
      if (!header) std::printf("\n%-44s %-36s %12s %12s %7s\n", "benchmark", "floor", "time", "floor's", "ratio");
      header = true;
      std::printf("%-44s %-36s %12s %12s %6.2fx\n", path.c_str(), floor.c_str(), Time(p->second.seconds).c_str(),
                  Time(f->second.seconds).c_str(), p->second.seconds / f->second.seconds);
    }
    std::fflush(stdout);
  }

 private:
  struct Seen {
    double seconds = 0;
    bool median = false;
  };
  static std::string Time(double seconds) {
    char text[32];
    if (seconds >= 1e-3) {
      std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    } else {
      std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    }
    return text;
  }
  std::map<std::string, Seen> seconds_;
};

}  // namespace

bool AddFloor(const char* path, const char* floor) {
  Floors().emplace_back(path, floor);
  return true;
}

int RunWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace rxm::bench
