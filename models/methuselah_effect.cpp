#include "models/methuselah_effect.h"

#include <cmath>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"
#include "sheet/number_text.h"

namespace cgene::methuselah_effect {
namespace {

enum Row : int { kMeanLife = 5, kLimitMortality = 6 };  // K(k) is row 6 + k

constexpr RowSetup kRows[] = {
    {1, "Number of generations", "60", "-", "-"},
    {2, "Step", "1", "-", "-"},
    {3, "Number of curves", "4", "1", "4"},
    {4, "Y(0)", "1", "0", "0.999"},
    {5, "ML", "20", "1", "99999"},
    {6, "Kl", "0.0487705755", "-", "-"},
    {7, "K(1)", "0.06", "0", "0.5"},
    {8, "K(2)", "0.035", "0", "0.5"},
    {9, "K(3)", "0.03", "0", "0.5"},
    {10, "K(4)", "0.02", "0", "0.5"},
};

// The column of a drop: from the survivors at the drop time down to the last value not below
// 0, one thirtieth apart.
void DrawDropColumn(RunContext& run, double x, double survivors) {
  const double spacing = -1.0 / 30;
  while (survivors >= 0) {
    run.PlotPoint("+", x, survivors);
    survivors = survivors + spacing;
  }
}

// The cohort's survivors (1 - K)^t at every plotted time before its drop, then the column.
void DrawCohort(RunContext& run, const RunSettings& settings, double mortality, double drop) {
  const float drop_time = static_cast<float>(drop);
  const float n = settings.n;
  for (float t = 0; t <= n; t = NextTime(t, settings.step)) {
    double survivors = std::pow(1 - mortality, static_cast<double>(t));
    const double x = static_cast<double>(t) / static_cast<double>(n);
    if (drop_time > t) {
      run.PlotPoint("+", x, survivors);
      continue;
    }
    DrawDropColumn(run, x, survivors);
    return;
  }
}

}  // namespace

double DropTime(double mortality, double mean_life, double limit) {
  if (mortality >= limit) return kNoDrop;
  const double log_survival = std::log(1 - mortality);
  if (log_survival == 0) return mean_life;
  const double argument = mean_life * log_survival + 1;
  if (!(argument > 0)) return kNoDrop;
  return std::log(argument) / log_survival;
}

void Setup(WindowState& window) {
  SetAxisLabel(window, 2, "      Survivors", 1);
  SetAxisLabel(window, 5, "T i m e", 1);
  SetAxisLabel(window, 6, "60", 1);
  SetParameterRows(window, kRows);
  window.Row(kMeanLife).tag = kIntegerTag;
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const double mean_life = run.Value(kMeanLife);
  const double limit = run.Value(kLimitMortality);
  SetAxisLabel(run.Window(), 6, FormatGeneral(settings.n, run.DecimalMark()), 1);
  for (int k = 1; k <= settings.curves; ++k) {
    const double mortality = run.Value(kLimitMortality + k);
    DrawCohort(run, settings, mortality, DropTime(mortality, mean_life, limit));
  }
}

}  // namespace cgene::methuselah_effect
