#include "models/methuselah_effect.h"

#include <cmath>
#include <string>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"
#include "sheet/number_text.h"

namespace cgene::methuselah_effect {
namespace {

enum Row : int {
  kRunLength = 1,
  kStep = 2,
  kMeanLife = 5,
  kLimitMortality = 6,  // K(k) is row 6 + k
};

// The figure's e, to the 12 digits it is given with: 9e-12 short of the true e, which
// std::exp would take. The 15 digits of Kl show the difference for ML 20, the default, and
// for about two in five of the mean lives from 1 to 99999.
constexpr double kFiguresE = 2.71828182845;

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

// A run of three mean lives in about fifty points, and the limit mortality
// Kl = 1 - 1 / e^(1/ML). ML has passed its box's integer mark and limits, so it is at least 1.
void CoupleRows(WindowState& window, int row, char decimal_mark) {
  if (row != kMeanLife) return;
  const double ml = ParseNumber(window.Row(kMeanLife).value);
  const double p = 3 * ml;
  double m = std::floor(p / 50);
  if (m < 1) m = 1;
  const double k = 1 - 1 / std::pow(kFiguresE, 1 / ml);

  // Kl keeps "." as its decimal mark, whatever the user's number settings: the plain decimal
  // form always writes a point.
  window.Row(kRunLength).value = FormatGeneral(p, decimal_mark);
  window.Row(kStep).value = FormatGeneral(m, decimal_mark);
  window.Row(kLimitMortality).value = FormatPlainDecimal(k);
  SetAxisLabel(window, 6, FormatGeneral(p, decimal_mark), 1);
}

void Setup(WindowState& window) {
  SetAxisLabel(window, 2, "      Survivors", 1);
  SetAxisLabel(window, 5, "T i m e", 1);
  SetAxisLabel(window, 6, "60", 1);
  SetParameterRows(window, kRows);
  window.Row(kMeanLife).SetIntegerMark(true);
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
