// Runs, in a process of its own, a sweep whose runs between the first and the last keep four
// times the points of the bound given, on the jobs given, and prints how much the process's
// peak size grew while it ran, in kilobytes, then the line that refused the sweep:
//   sweep_peak_probe JOBS BOUND
// A process of its own, so that no memory that other tests freed is there to be used again.
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "workbench/figure_table.h"
#include "workbench/sweep/sweep.h"

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: sweep_peak_probe JOBS BOUND\n", stderr);
    return 2;
  }
  // Light first and last runs (5 curves of 6 points); the 16 runs between plot 5 curves of
  // about 50000 points each. Each value is another number, since a value is run once.
  std::vector<std::string> generations{"10"};
  for (int k = 0; k < 16; ++k) generations.push_back(std::to_string(99999 - k));
  generations.push_back("11");
  const cgene::SweepPlan plan{*cgene::FindFigure("I 2-1"), {{2, "2"}}, {{1, generations}}};
  cgene::SweepSettings settings;
  settings.jobs = static_cast<unsigned>(std::stoul(argv[1]));
  settings.max_points = std::stoul(argv[2]);
  settings.seed = 1;

  const long before = PeakKilobytes();
  const auto outcome = cgene::RunSweep(plan, settings);
  const long grown = PeakKilobytes() - before;
  const auto* refused = std::get_if<std::string>(&outcome);
  std::printf("%ld %s\n", grown, refused != nullptr ? refused->c_str() : "ran");
  return 0;
}
