#include "models/senescence.h"

#include <cstdint>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::senescence {
namespace {

enum Row : int {
  kY0 = 4,
  kDisadvantage = 5,  // S in II 3-1, S' in II 3-3
  kMeanLifeC = 6,
  kBenefit = 7,  // S of II 3-3
  kFirstF = 8,
};

constexpr RowSetup kRowsII31[] = {
    {3, "Number of curves", "1", "-", "-"},
    {4, "Y(0)", "0.5", "0.001", "0.999"},
    {5, "S", "0.001", "0", "0.5"},
    {6, "V(C)", "0.7", "0.5", "1"},
};

constexpr RowSetup kRowsII33[] = {
    {3, "Number of curves", "4", "1", "4"},
    {4, "Y(0)", "0.1", "0.001", "0.999"},
    {5, "S'", "0.001", "0", "0.5"},
    {6, "V(C)", "0.7", "0.5", "1"},
    {7, "S", "0.1", "0", "0.5"},
    {8, "F for curve 1", "0.25", "0", "1"},
    {9, "F for curve 2", "0.125", "0", "1"},
    {10, "F for curve 3", "0.05", "0", "1"},
    {11, "F for curve 4", "0", "0", "1"},
};

struct Selection {
  double disadvantage;
  double mean_life_c;  // V
  double benefit;      // S, 0 in II 3-1
  double f;            // the curve's coefficient of relationship, 0 in II 3-1
};

// The ML value: carriers of C live V, the others 1.
double MeanLife(double y, double mean_life_c) {
  return 1 - y * (1 - mean_life_c);
}

void AdvanceGeneration(double& y, const Selection& sel) {
  const double m = MeanLife(y, sel.mean_life_c);
  const double s = sel.f * sel.benefit * (1 / sel.mean_life_c - 1) - sel.disadvantage / m;
  y = y * (1 + s) / (1 + y * s);
}

// One curve from y: the frequency of C at every plotted time ("+"), in II 3-1 followed by
// the mean life ("o").
void DrawCurve(RunContext& run, const RunSettings& settings, std::int16_t generations,
               const Selection& sel, double& y, bool with_mean_life) {
  const float n = settings.n;
  const float step = settings.step;
  for (float t = 0; t <= n; t = NextTime(t, step)) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    run.PlotPoint("+", x, y);
    if (with_mean_life) {
      double mean_life = MeanLife(y, sel.mean_life_c);
      run.PlotPoint("o", x, mean_life);
    }
    for (int g = 0; g < generations; ++g) AdvanceGeneration(y, sel);
  }
}

}  // namespace

void SetupII31(WindowState& window) {
  SetParameterRows(window, kRowsII31);
  SetAxisLabel(window, 2, "  +=Frequency of C", 1);
  SetAxisLabel(window, 7, "     0=ML value", 1);
}

void SetupII33(WindowState& window) {
  SetParameterRows(window, kRowsII33);
}

// No benefit for relatives. Row 3 is locked at one curve; were there more, each would go on
// from where the last ended.
void RunII31(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const Selection sel{.disadvantage = run.Value(kDisadvantage),
                      .mean_life_c = run.Value(kMeanLifeC),
                      .benefit = 0,
                      .f = 0};
  double y = run.Value(kY0);
  const std::int16_t generations = RoundToInt16(settings.step);
  for (int k = 1; k <= settings.curves; ++k) DrawCurve(run, settings, generations, sel, y, true);
}

void RunII33(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  Selection sel{.disadvantage = run.Value(kDisadvantage),
                .mean_life_c = run.Value(kMeanLifeC),
                .benefit = run.Value(kBenefit),
                .f = 0};
  const std::int16_t generations = RoundToInt16(settings.step);
  for (int k = 1; k <= settings.curves; ++k) {
    double y = run.Value(kY0);  // every curve starts again from Y(0)
    sel.f = run.Value(kFirstF - 1 + k);
    DrawCurve(run, settings, generations, sel, y, false);
  }
}

}  // namespace cgene::senescence
