#include "models/defensive_substance.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::defensive_substance {
namespace {

enum Row : int {
  kLowerC0 = 4,
  kUpperC0 = 5,
  kLowerS = 6,
  kUpperS = 7,
  kLowerU = 8,
  kUpperU = 9,
};

// The axis end label is written between row 1 and the other rows.
constexpr RowSetup kRunLengthRow[] = {
    {1, "Number of generations", "2500", "2", "99999"},
};

constexpr RowSetup kRows[] = {
    {2, "Step", "50", "2", "1000"},
    {3, "Number of curves", "2", "-", "-"},
    {kLowerC0, "C(0) of inf. curve", "0.7", "0", "0.999"},
    {kUpperC0, "C(0) of sup. curve", "0.8", "0", "0.999"},
    {kLowerS, "S of inf. curve", "0.01", "0", "0.999"},
    {kUpperS, "S of sup. curve", "0.01", "0", "0.999"},
    {kLowerU, "U of inf. curve", "0.001", "0", "0.001"},
    {kUpperU, "U of sup. curve", "0.0001", "0", "0.001"},
};

// One generation of a gene C selected with S·Pn against its loss U.
double NextGeneration(double c, double s, double u, double pn) {
  return c * ((1 + s * pn) - u) / (1 + (c * s) * pn);
}

}  // namespace

void SetupIII31(WindowState& window) {
  SetParameterRows(window, kRunLengthRow);
  SetAxisLabel(window, 6, "2500", 1);
  SetParameterRows(window, kRows);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  double lower_c = run.Value(kLowerC0);
  double upper_c = run.Value(kUpperC0);
  const double lower_s = run.Value(kLowerS);
  const double upper_s = run.Value(kUpperS);
  const double lower_u = run.Value(kLowerU);
  const double upper_u = run.Value(kUpperU);

  const float n = settings.n;
  const float step = settings.step;
  for (float t = 0; t <= n; t = NextTime(t, step)) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    run.PlotPoint("+", x, lower_c);
    run.PlotPoint("+", x, upper_c);
    const std::int16_t generations = RoundToInt16(step);
    for (int g = 0; g < generations; ++g) {
      // The lower curve's exposure vanishes as C nears 1; the upper one's never falls below 1/2.
      const double lower_pn = (1 - lower_c) / 2;
      const double upper_pn = 1 - upper_c / 2;
      lower_c = NextGeneration(lower_c, lower_s, lower_u, lower_pn);
      upper_c = NextGeneration(upper_c, upper_s, upper_u, upper_pn);
    }
  }
}

}  // namespace cgene::defensive_substance
