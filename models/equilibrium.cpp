#include "models/equilibrium.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::equilibrium {
namespace {

constexpr int URow(int curve) {
  return 3 + curve;
}

// Rows 1 and 2 hold the maximal advantage and its step, both fractions.
constexpr RowSetup kMaxAdvantageRow{1, "Max. advantage", "0.01", "0", "0.999"};
constexpr RowSetup kStepRow{2, "Step", "0.0002", "0.00001", ".002"};
// The defaults of curves 2 and 3 lie above their maximum; the run uses them as written.
constexpr RowSetup kCurveRows[] = {
    {3, "Number of curves", "3", "1", "3"},
    {URow(1), "U for curve 1", "0.001", "0", "0.001"},
    {URow(2), "U for curve 2", "0.002", "0", "0.001"},
    {URow(3), "U for curve 3", "0.003", "0", "0.001"},
};

void SetFractionRow(WindowState& window, const RowSetup& row) {
  SetParameterRow(window, row.row, row.name, row.value, row.min, row.max);
  window.Row(row.row).SetIntegerMark(false);
}

// Ce = (S - U) / S where the advantage outweighs the decay, else the gene is lost.
double EquilibriumFrequency(double s, double u) {
  const double ce = (s - u) / s;
  return ce >= 0 ? ce : 0;
}

}  // namespace

void SetupI25(WindowState& window) {
  SetAxisLabel(window, 2, "        Ce", 1);
  SetAxisLabel(window, 5, "Advantage (S)", 1);
  SetAxisLabel(window, 6, ".01", 1);
  SetFractionRow(window, kMaxAdvantageRow);
  SetFractionRow(window, kStepRow);
  SetParameterRows(window, kCurveRows);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const float s_max = settings.n;
  const float step = settings.step;
  for (int i = 1; i <= settings.curves; ++i) {
    const double u = run.Value(URow(i));
    // S starts one step up: an advantage of 0 has no equilibrium to divide out.
    for (float s = step; s <= s_max; s = NextTime(s, step)) {
      double ce = EquilibriumFrequency(static_cast<double>(s), u);
      const double x = static_cast<double>(s) / static_cast<double>(s_max);
      run.PlotPoint("+", x, ce);
    }
  }
}

}  // namespace cgene::equilibrium
