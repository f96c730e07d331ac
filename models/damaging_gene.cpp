#include "models/damaging_gene.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::damaging_gene {
namespace {

constexpr int VRow(int curve) {
  return 3 + curve;
}

constexpr RowSetup kRows[] = {
    {1, "Max. value of S", "0.005", "0", "1"},
    {2, "Step", "0.0001", "0", "1000"},
    {3, "Number of curves", "3", "1", "3"},
    {VRow(1), "V of curve 1", "0.0001", "0", "0.001"},
    {VRow(2), "V of curve 2", "0.00005", "0", "0.001"},
    {VRow(3), "V of curve 3", "0.00001", "0", "0.001"},
};

// A gene without damage is never removed, so it fills the population.
double EquilibriumFrequency(double v, double s) {
  if (s == 0) return 1;
  const double ce = v / s;
  return ce > 1 ? 1 : ce;
}

}  // namespace

void SetupV31(WindowState& window) {
  SetParameterRows(window, kRows);
  // The maximum of S and its step are fractions here.
  window.Row(1).SetIntegerMark(false);
  window.Row(2).SetIntegerMark(false);
  SetAxisLabel(window, 2, "         Ce", 1);
  SetAxisLabel(window, 5, "S", 1);
  SetAxisLabel(window, 6, ".005", 1);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const float s_max = settings.n;
  const float step = settings.step;
  for (int i = 1; i <= settings.curves; ++i) {
    const double v = run.Value(VRow(i));
    for (float s = 0; s <= s_max; s = NextTime(s, step)) {
      double ce = EquilibriumFrequency(v, static_cast<double>(s));
      // A maximum of 0 leaves only the point S = 0, which is drawn at the left edge.
      const double x = s_max == 0 ? 0.0 : static_cast<double>(s) / static_cast<double>(s_max);
      run.PlotPoint("+", x, ce);
    }
  }
}

}  // namespace cgene::damaging_gene
