#include "models/defence_limits.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::defence_limits {
namespace {

constexpr int kY0Row = 4;
constexpr int kURow = 5;
constexpr int SRow(int curve) {
  return 5 + curve;
}
constexpr int VRow(int curve) {
  return 9 + curve;
}

constexpr RowSetup kRowsIII11[] = {
    {3, "Number of curves", "4", "1", "4"}, {4, "Y(0)", "0.1", "0", "0.999"},
    {5, "U", "0.005", "0", "0.001"},        {6, "S(1)", "0.1", "0", "0.999"},
    {7, "S(2)", "0.04", "0", "0.999"},      {8, "S(3)", "0.02", "0", "0.999"},
    {9, "S(4)", "0.014", "0", "0.999"},     {10, "V(1)", "0", "0", "0.999"},
    {11, "V(2)", "0", "0", "0.999"},        {12, "V(3)", "0", "0", "0.999"},
    {13, "V(4)", "0", "0", "0.999"},
};

constexpr RowSetup kRowsIII61[] = {
    {3, "Number of curves", "4", "1", "4"}, {4, "Y(0)", "0.2", "0.001", "0.999"},
    {5, "U", "0.001", "0", "0.001"},        {6, "S(1)", "0.04", "0", "0.999"},
    {7, "S(2)", "0.04", "0", "0.999"},      {8, "S(3)", "0.04", "0", "0.999"},
    {9, "S(4)", "0.04", "0", "0.999"},      {10, "V(1)", "0.01", "0", "0.999"},
    {11, "V(2)", "0.02", "0", "0.999"},     {12, "V(3)", "0.03", "0", "0.999"},
    {13, "V(4)", "0.05", "0", "0.999"},
};

// One generation in the expanded form: the gain S and the loss V act on the carriers through
// the other allele's frequency 1 - Y, and U is lost on top of them.
double NextGeneration(double y, double u, double s, double v) {
  const double numerator = (1 - y) * s + 1 - (1 - y) * v - u;
  const double denominator = y * s * (1 - y) + 1 - y * v * (1 - y);
  return y * numerator / denominator;
}

}  // namespace

void SetupIII11(WindowState& window) {
  SetParameterRows(window, kRowsIII11);
}
void SetupIII61(WindowState& window) {
  SetParameterRows(window, kRowsIII61);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  for (int i = 1; i <= settings.curves; ++i) {
    double y = run.Value(kY0Row);
    const double u = run.Value(kURow);
    const double s = run.Value(SRow(i));
    const double v = run.Value(VRow(i));

    const float n = settings.n;
    const float step = settings.step;
    for (float t = 0; t <= n; t = NextTime(t, step)) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      run.PlotPoint("x", x, y);  // a Y outside 0..1 is clamped here, in the model's own state
      const std::int16_t generations = RoundToInt16(step);
      for (int g = 0; g < generations; ++g) y = NextGeneration(y, u, s, v);
    }
  }
}

}  // namespace cgene::defence_limits
