#include "models/unselfish.h"

#include <cstdint>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::unselfish {
namespace {

enum Row : int {
  kFirstY0 = 4,
  kFirstKinds = 7,   // n of curve 1
  kCost = 22,        // S'
  kCommonLoss = 23,  // U
};

constexpr RowSetup kRows[] = {
    {3, "Number of curves", "3", "1", "3"},
    {4, "Y(0) of curve 1", "0.5", "0.001", "0.999"},
    {5, "Y(0) of curve 2", "0.3", "0.001", "0.999"},
    {6, "Y(0) of curve 3", "0.2", "0.001", "0.999"},
    {7, "n of curve 1", "1", "-", "-"},
    {8, "n of curve 2", "2", "-", "-"},
    {9, "n of curve 3", "3", "-", "-"},
    {10, "S1 of curve 1", "0.03", "0", "0.999"},
    {11, "F1 of curve 1", "0.5", "0", "0.999"},
    {12, "S1 of curve 2", "0.05", "0", "0.999"},
    {13, "F1 of curve 2", "0.125", "0", "0.999"},
    {14, "S2 of curve 2", "0.03", "0", "0.999"},
    {15, "F2 of curve 2", "0.25", "0", "0.999"},
    {16, "S1 of curve 3", "0.04", "0", "0.999"},
    {17, "F1 of curve 3", "0.25", "0", "0.999"},
    {18, "S2 of curve 3", "0.01", "0", "0.999"},
    {19, "F2 of curve 3", "0.125", "0", "0.999"},
    {20, "S3 of curve 3", "0.003", "0", "0.999"},
    {21, "F3 of curve 3", "0.5", "0", "0.999"},
    {22, "S' for all curves", "0.01", "0", "0.999"},
    {23, "U for all curves", "0", "0", "0.001"},
};

// The pairs (Sj, Fj) of a curve with n kinds of relatives start after those of the curves
// with fewer kinds: pair j lies at rows base + 2j and base + 2j + 1.
int PairBase(std::int16_t kinds) {
  switch (kinds) {
    case 1:
      return 8;
    case 2:
      return 10;
    case 3:
      return 14;
    default:
      // The n rows are locked at 1, 2 and 3; any other count has no pairs on the sheet.
      throw RunStopped(kIntegerRangeMessage);
  }
}

double BenefitSum(const RunContext& run, std::int16_t kinds) {
  const int base = PairBase(kinds);
  double sum = 0;
  for (int j = 1; j <= kinds; ++j) {
    sum = run.Value(base + 2 * j) * run.Value(base + 2 * j + 1) + sum;
  }
  return sum;
}

}  // namespace

void Setup(WindowState& window) {
  SetParameterRows(window, kRows);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const double cost = run.Value(kCost);
  const double common_loss = run.Value(kCommonLoss);
  const float n = settings.n;
  const float step = settings.step;
  const std::int16_t generations = RoundToInt16(step);

  for (int k = 1; k <= settings.curves; ++k) {
    double y = run.Value(kFirstY0 - 1 + k);
    const std::int16_t kinds = RoundToInt16(run.Value(kFirstKinds - 1 + k));
    const double s = (BenefitSum(run, kinds) - cost) - common_loss;
    for (float t = 0; t <= n; t = NextTime(t, step)) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      run.PlotPoint("+", x, y);
      for (int g = 0; g < generations; ++g) y = y * (1 + s) / (1 + y * s);
    }
  }
}

}  // namespace cgene::unselfish
