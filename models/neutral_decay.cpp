#include "models/neutral_decay.h"

#include <cmath>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::neutral_decay {
namespace {

constexpr int kY0Row = 4;
constexpr int URow(int curve) {
  return 4 + curve;
}
constexpr int VRow(int curve) {
  return 7 + curve;
}

// The default Y(0) of 1 lies above its maximum: the curves start at the top.
constexpr RowSetup kRows[] = {
    {1, "Number of generations", "50000", "200", "99999"},
    {2, "Step", "1000", "200", "1000"},
    {3, "Number of curves", "3", "1", "3"},
    {kY0Row, "Y(0)", "1", "0.001", "0.999"},
    {URow(1), "U for curve 1", "0.0001", "0", "0.001"},
    {URow(2), "U for curve 2", "0.00005", "0", "0.001"},
    {URow(3), "U for curve 3", "0.00001", "0", "0.001"},
    {VRow(1), "V for curve 1", "0.00001", "0", "0.001"},
    {VRow(2), "V for curve 2", "0.000005", "0", "0.001"},
    {VRow(3), "V for curve 3", "0.000001", "0", "0.001"},
};

// Y(t) = (1 - A^t) V / (1 - A) + A^t Y0 with A = 1 - U - V. Where 1 - A is 0 (no mutation
// either way) the geometric sum (1 - A^t) / (1 - A) takes its limit t, so the curve stays at
// Y0 instead of dividing 0 by 0.
double FrequencyAt(double a, double v, double y0, double t) {
  const double p = std::pow(a, t) * y0;
  if (1 - a == 0) return t * v + p;
  return ((1 - std::pow(a, t)) * v) / (1 - a) + p;
}

}  // namespace

void SetupI24(WindowState& window) {
  SetParameterRows(window, kRows);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  for (int i = 1; i <= settings.curves; ++i) {
    const double y0 = run.Value(kY0Row);
    const double u = run.Value(URow(i));
    const double v = run.Value(VRow(i));
    const double a = (1 - u) - v;

    const float n = settings.n;
    const float step = settings.step;
    for (float t = 0; t <= n; t = NextTime(t, step)) {
      double y = FrequencyAt(a, v, y0, static_cast<double>(t));
      const double x = static_cast<double>(t) / static_cast<double>(n);
      run.PlotPoint("+", x, y);
    }
  }
}

}  // namespace cgene::neutral_decay
