#include "models/harmful_at_age.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::harmful_at_age {
namespace {

enum Row : int { kRunLength = 1, kStep = 2, kHarmMax = 3, kMutationRate = 4 };

// The step's minimum admits the default 0.04 and keeps an edited step positive, so that the
// ages always move on towards the end of the axis.
constexpr RowSetup kRows[] = {
    {1, "Time (ML = 1 unit of time)", "2", "2", "99999"},
    {2, "Step (ML = 1 unit of time)", "0.04", "0.001", "1000"},
    {3, "S max", "0.01", "0", "0.5"},
    {4, "V", "0.0001", "0", ".0001"},
};

// Mutation rate over harm, capped at 1. The quotient is formed only when it cannot exceed 1,
// so a vanishing harm gives the cap instead of overflowing on the way to it.
double CappedEquilibrium(double mutation_rate, double harm) {
  if (mutation_rate > harm) return 1;
  return mutation_rate / harm;
}

}  // namespace

void Setup(WindowState& window) {
  SetParameterRows(window, kRows);
  // Ages and the harm are fractions: only the run length keeps the integer mark.
  window.Row(kStep).SetIntegerMark(false);
  window.Row(kHarmMax).SetIntegerMark(false);
  SetAxisLabel(window, 2, " o=Reprod. potential", 1);
  SetAxisLabel(window, 7, "        +=Ce", 1);
  SetAxisLabel(window, 5, "T i m e", 1);
  SetAxisLabel(window, 6, "VM*2", 1);
}

void Run(RunContext& run) {
  // Rows 1 and 2 are read directly: the x-axis end keeps "VM*2" whatever the run length.
  const float n = static_cast<float>(run.Value(kRunLength));
  const float step = static_cast<float>(run.Value(kStep));
  CheckArithmetic(n, step);  // a row 1 or 2 beyond the 32-bit range
  const double harm_max = run.Value(kHarmMax);
  const double mutation_rate = run.Value(kMutationRate);

  const double length = n;
  for (float t = 0; t <= n; t = NextTime(t, step)) {
    const double age = t;
    // The reproductive potential falls linearly from 1 at birth to 0 at the end of the axis.
    double potential = (length - age) / length;
    if (potential < 0) potential = 0;
    const double x = age / length;
    run.PlotPoint("o", x, potential);

    const double harm = harm_max * potential;
    double equilibrium = 1;  // a gene that does no harm at this age is not selected against
    if (harm != 0) equilibrium = CappedEquilibrium(mutation_rate, harm);
    run.PlotPoint("+", x, equilibrium);
  }
}

}  // namespace cgene::harmful_at_age
