#include "models/niche_change.h"

#include <string_view>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::niche_change {
namespace {

constexpr int kURow = 13;
constexpr int kInversionRow = 14;
constexpr int Y0Row(int curve) {
  return 3 + curve;
}
constexpr int SRow(int curve) {
  return 6 + curve;
}
constexpr int SAfterRow(int curve) {
  return 9 + curve;
}

// The S' defaults lie below their minimum on purpose: they are disadvantages, used as shown
// until an edit of the box raises them to 0.
constexpr RowSetup kRows[] = {
    {1, "Number of generations", "2000", "2", "99999"},
    {2, "Step", "40", "2", "1000"},
    {3, "Number of curves", "3", "1", "3"},
    {Y0Row(1), "Y(0) of A", "0.2", "0", "1"},
    {Y0Row(2), "Y(0) of B", "0.3", "0", "1"},
    {Y0Row(3), "Y(0) of C", "0.4", "0", "1"},
    {SRow(1), "S of A", "0.03", "0", "0.999"},
    {SRow(2), "S of B", "0.01", "0", "0.999"},
    {SRow(3), "S of C", "0.015", "0", "0.999"},
    {SAfterRow(1), "S' of A", "-0.02", "0", "0.999"},
    {SAfterRow(2), "S' of B", "-0.03", "0", "0.999"},
    {SAfterRow(3), "S' of C", "-0.01", "0", "0.999"},
    {kURow, "U of all curves", "0.001", "0", "0.001"},
    {kInversionRow, "Inversion time (t)", "1000", "1", "99999"},
};

// Gene A is drawn with "+", B with "o", C with "x".
std::string_view CurveMarker(int curve) {
  if (curve == 1) return "+";
  if (curve == 2) return "o";
  return "x";
}

// One generation: fitness 1 + S against 1 for the allele, and a share U of the copies lost.
double NextGeneration(double y, double s, double u) {
  return (((1 + s) - u) * y) / (y * s + 1);
}

}  // namespace

void SetupV41(WindowState& window) {
  SetParameterRows(window, kRows);
  SetAxisLabel(window, 2, "  +=Frequency of A", 1);
  SetAxisLabel(window, 7, "  o=Frequency of B", 1);
  SetAxisLabel(window, 8, "  x=Frequency of C", 1);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const double u = run.Value(kURow);
  const float inversion_time = static_cast<float>(run.Value(kInversionRow));

  for (int i = 1; i <= settings.curves; ++i) {
    double y = run.Value(Y0Row(i));
    double s = run.Value(SRow(i));
    const double s_after = run.Value(SAfterRow(i));
    const std::string_view marker = CurveMarker(i);

    const float n = settings.n;
    const float step = settings.step;
    for (float t = 0; t <= n; t = NextTime(t, step)) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      run.PlotPoint(marker, x, y);
      // The niche has changed from the first plotted time not before the inversion on.
      if (t >= inversion_time) s = s_after;
      const std::int16_t generations = RoundToInt16(step);
      for (int g = 0; g < generations; ++g) y = NextGeneration(y, s, u);
    }
  }
}

}  // namespace cgene::niche_change
