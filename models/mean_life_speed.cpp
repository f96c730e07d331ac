#include "models/mean_life_speed.h"

#include <cstdint>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::mean_life_speed {
namespace {

enum Row : int { kY0 = 4, kAdvantage = 5, kFirstMeanLife = 6 };

// The default of S lies above its maximum on purpose: the button's run uses 0.01, an edit of
// the box brings it within 0..0.001.
constexpr RowSetup kRows[] = {
    {1, "Number of time units", "500", "2", "99999"},
    {2, "Step", "10", "2", "1000"},
    {3, "Number of curves", "5", "1", "5"},
    {4, "Y(0)", "0.05", "0.001", "0.999"},
    {5, "S", "0.01", "0", "0.001"},
    {6, "ML of curve 1", "0.4", "0.1", "10"},
    {7, "ML of curve 2", "0.8", "0.1", "10"},
    {8, "ML of curve 3", "1", "0.1", "10"},
    {9, "ML of curve 4", "1.2", "0.1", "10"},
    {10, "ML of curve 5", "3", "0.1", "10"},
};

double MeanLifeOfCurve(const RunContext& run, int k) {
  return run.Value(kFirstMeanLife - 1 + k);
}

// The species of the shortest mean life passes through the most generations within the run.
double SmallestMeanLife(const RunContext& run, std::int16_t curves) {
  double smallest = 1000000;
  for (int k = 1; k <= curves; ++k) {
    const double mean_life = MeanLifeOfCurve(run, k);
    if (mean_life < smallest) smallest = mean_life;
  }
  return smallest;
}

}  // namespace

void Setup(WindowState& window) {
  SetParameterRows(window, kRows);
  SetAxisLabel(window, 5, "Time", 1);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const float n = settings.n;
  const float step = settings.step;
  const double s = run.Value(kAdvantage);
  const double smallest_mean_life = SmallestMeanLife(run, settings.curves);
  const std::int16_t generations = RoundToInt16(step);

  for (int k = 1; k <= settings.curves; ++k) {
    double y = run.Value(kY0);
    const double mean_life = MeanLifeOfCurve(run, k);
    const auto time_limit = static_cast<float>(static_cast<double>(n) / smallest_mean_life);
    for (float t = 0; t <= time_limit; t = NextTime(t, step)) {
      // The curve ends at the last generation whose time still lies within the run.
      if (static_cast<double>(t) * mean_life > static_cast<double>(n)) break;
      const double x = static_cast<double>(t / n) * mean_life;
      run.PlotPoint("+", x, y);
      for (int g = 0; g < generations; ++g) y = (1 + s) * y / (y * s + 1);
    }
  }
}

}  // namespace cgene::mean_life_speed
