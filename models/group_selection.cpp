#include "models/group_selection.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::group_selection {
namespace {

constexpr int kY0Row = 4;
constexpr int kSRow = 5;
constexpr int kURow = 6;
constexpr int kVRow = 7;
constexpr int ERow(int curve) {
  return 7 + curve;
}

constexpr RowSetup kRows[] = {
    {3, "Number of curves", "3", "1", "3"}, {4, "Y(0)", "0.5", "0", "0.999"},
    {5, "S", "0.5", "0", "0.999"},          {6, "U", "0.0001", "0", "0.001"},
    {7, "V", "0.00001", "0", "0.001"},      {8, "E(1)", "0.3", "0", "0.999"},
    {9, "E(2)", "0.3333", "0", "0.999"},    {10, "E(3)", "0.4", "0", "0.999"},
};

struct Rates {
  double w;  // 1 + S - U - V: the aggressive form after its advantage and its own mutation
  double u;
  double v;
};

// One generation: the aggressive parasites (with those that mutated into that form) thinned
// by the removal of their groups, against the other form that stayed or mutated back.
double NextGeneration(double y, const Rates& rates, double a, double b) {
  const double p = (y * rates.w + rates.v) * a;
  const double q = (1 - y) * b;
  const double r = y * rates.u;
  return p / ((p + q) + r);
}

}  // namespace

void SetupIII21(WindowState& window) {
  SetParameterRows(window, kRows);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const double s = run.Value(kSRow);
  const double u = run.Value(kURow);
  const double v = run.Value(kVRow);
  const Rates rates{.w = ((1 + s) - u) - v, .u = u, .v = v};

  for (int i = 1; i <= settings.curves; ++i) {
    double y = run.Value(kY0Row);
    const double e = run.Value(ERow(i));
    const double a = 1 - e;  // the groups that escape removal
    const double b = 1 - v;

    const float n = settings.n;
    const float step = settings.step;
    for (float t = 0; t <= n; t = NextTime(t, step)) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      run.PlotPoint("+", x, y);
      const std::int16_t generations = RoundToInt16(step);
      for (int g = 0; g < generations; ++g) y = NextGeneration(y, rates, a, b);
    }
  }
}

}  // namespace cgene::group_selection
