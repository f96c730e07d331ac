#include "models/two_defences.h"

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::two_defences {
namespace {

enum Row : int {
  kC0 = 3,
  kD0 = 4,
  kSc = 5,
  kSd = 6,
  kCrossSc = 7,  // S'c
  kCrossSd = 8,  // S'd
  kMc = 9,
  kMd = 10,
  kUc = 11,
  kUd = 12,
};

constexpr RowSetup kRows[] = {
    {kC0, "C(0)", "0.4", "0", "0.999"},      {kD0, "D(0)", "0.5", "0", "0.999"},
    {kSc, "Sc", "0.01", "0", "0.999"},       {kSd, "Sd", "0.01", "0", "0.999"},
    {kCrossSc, "S'c", "0.01", "0", "0.999"}, {kCrossSd, "S'd", "0.01", "0", "0.999"},
    {kMc, "Mc", "0.001", "0", "0.001"},      {kMd, "Md", "0.001", "0", "0.001"},
    {kUc, "Uc", "0.001", "0", "0.001"},      {kUd, "Ud", "0.001", "0", "0.001"},
};

struct Coefficients {
  double sc, sd, cross_sc, cross_sd, mc, md, uc, ud;
};

// The share of the host still exposed to the parasite: each defence gene covers half of it.
double Exposure(double c, double d) {
  return (1 - c / 2) - d / 2;
}

// One generation. Both genes are selected by the exposure at the start of the generation, so
// they change as if simultaneously; C's cross term goes with Md and D's with Mc.
void NextGeneration(double& c, double& d, double& pn, const Coefficients& k) {
  pn = Exposure(c, d);
  const double sc = (k.cross_sc * k.md + k.sc) * pn;
  c = c * ((sc + 1) - k.uc) / (sc * c + 1);
  const double sd = (k.cross_sd * k.mc + k.sd) * pn;
  d = d * ((sd + 1) - k.ud) / (sd * d + 1);
}

}  // namespace

void SetupIII22(WindowState& window) {
  SetParameterRows(window, kRows);
  window.Row(kC0).SetIntegerMark(false);  // C(0) is a frequency, not a count of curves
  SetAxisLabel(window, 2, "        +=C", 1);
  SetAxisLabel(window, 7, "        o=D", 1);
  SetAxisLabel(window, 8, "        x=Pn", 1);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  double c = run.Value(kC0);
  double d = run.Value(kD0);
  const Coefficients k{.sc = run.Value(kSc),
                       .sd = run.Value(kSd),
                       .cross_sc = run.Value(kCrossSc),
                       .cross_sd = run.Value(kCrossSd),
                       .mc = run.Value(kMc),
                       .md = run.Value(kMd),
                       .uc = run.Value(kUc),
                       .ud = run.Value(kUd)};
  double pn = Exposure(c, d);

  const float n = settings.n;
  const float step = settings.step;
  for (float t = 0; t <= n; t = NextTime(t, step)) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    // The Pn drawn beside C and D is the one their last generation started from.
    run.PlotPoint("+", x, c);
    run.PlotPoint("o", x, d);
    run.PlotPoint("x", x, pn);
    const std::int16_t generations = RoundToInt16(step);
    for (int g = 0; g < generations; ++g) NextGeneration(c, d, pn, k);
  }
}

}  // namespace cgene::two_defences
