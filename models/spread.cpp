#include "models/spread.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::spread {
namespace {

constexpr int kY0Row = 4;

constexpr RowSetup kRowsI21[] = {
    {3, "Number of curves", "5", "1", "5"},
    {4, "Y(0)", "0.05", "0.001", "0.999"},
    {5, "S for curve 1", "0.025", "0", "0.999"},
    {6, "S for curve 2", "0.0125", "0", "0.999"},
    {7, "S for curve 3", "0.01", "0", "0.999"},
    {8, "S for curve 4", "0.008333", "0", "0.999"},
    {9, "S for curve 5", "0.003333", "0", "0.999"},
    {10, "U", "0", "-", "-"},
    {11, "V", "0", "-", "-"},
};

constexpr RowSetup kRowsI22[] = {
    {3, "Number of curves", "3", "1", "3"},
    {4, "Y(0)", "0.3", "0.001", "0.999"},
    {5, "S for curve 1", "0.01", "-0.999", "0.999"},
    {6, "S for curve 2", "0.02", "-0.999", "0.999"},
    {7, "S for curve 3", "0.005", "-0.999", "0.999"},
    {8, "U for curve 1", "0.001", "0", "0.001"},
    {9, "U for curve 2", "0.012", "0", "0.001"},
    {10, "U for curve 3", "0.01", "0", "0.001"},
    {11, "V", "0", "-", "-"},
};

constexpr RowSetup kRowsI23[] = {
    {3, "Number of curves", "3", "1", "3"},          {4, "Y(0)", "0.3", "0.001", "0.999"},
    {5, "S for curve 1", "0.03", "0", "0.999"},      {6, "S for curve 2", "0.01", "0", "0.999"},
    {7, "S for curve 3", "0.005", "0", "0.999"},     {8, "U for curve 1", "0.003", "0", "0.001"},
    {9, "U for curve 2", "0.001", "0", "0.001"},     {10, "U for curve 3", "0.0005", "0", "0.001"},
    {11, "V for curve 1", "0.00003", "0", "0.001"},  {12, "V for curve 2", "0.00001", "0", "0.001"},
    {13, "V for curve 3", "0.000005", "0", "0.001"},
};

// The decay U and the back-mutation V of one curve: 0 where the figure has no row for them.
struct Mutation {
  double decay = 0;
  double back = 0;
};
using MutationRows = Mutation (*)(const RunContext& run, int curve);

// Curve i starts at Y(0) with advantage S from row 4 + i and follows
// Y <- (Y A + V) / (Y S + 1), A = 1 + S - U - V, for `step` generations between two points.
void FollowCurves(RunContext& run, MutationRows mutation) {
  const RunSettings settings = run.ReadRunSettings();
  for (int i = 1; i <= settings.curves; ++i) {
    double y = run.Value(kY0Row);
    const double s = run.Value(kY0Row + i);
    const auto [u, v] = mutation(run, i);
    const double a = ((1 + s) - u) - v;

    const float n = settings.n;
    const float step = settings.step;
    for (float t = 0; t <= n; t = NextTime(t, step)) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      run.PlotPoint("+", x, y);
      const std::int16_t generations = RoundToInt16(step);
      for (int g = 0; g < generations; ++g) y = (y * a + v) / (y * s + 1);
    }
  }
}

}  // namespace

void SetupI21(WindowState& window) {
  SetParameterRows(window, kRowsI21);
}
void SetupI22(WindowState& window) {
  SetParameterRows(window, kRowsI22);
}
void SetupI23(WindowState& window) {
  SetParameterRows(window, kRowsI23);
}

// Advantage alone: no decay, no back-mutation.
void RunI21(RunContext& run) {
  FollowCurves(run, [](const RunContext&, int) { return Mutation{}; });
}

// U of curve i in row 7 + i; no back-mutation.
void RunI22(RunContext& run) {
  FollowCurves(run, [](const RunContext& r, int i) { return Mutation{.decay = r.Value(7 + i)}; });
}

// U of curve i in row 7 + i, V in row 10 + i.
void RunI23(RunContext& run) {
  FollowCurves(run, [](const RunContext& r, int i) {
    return Mutation{.decay = r.Value(7 + i), .back = r.Value(10 + i)};
  });
}

}  // namespace cgene::spread
