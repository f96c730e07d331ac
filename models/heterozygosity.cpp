#include "models/heterozygosity.h"

#include <cstdint>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::heterozygosity {
namespace {

constexpr int kY0Row = 4;
constexpr int kURow = 5;
constexpr int kVRow = 6;
constexpr int HeterozygoteRow(int curve) {
  return 6 + curve;
}
constexpr int HomozygoteRow(int curve) {
  return 9 + curve;
}
constexpr int RecessivenessRow(int curve) {
  return 12 + curve;
}

// The curve count and which curves are recessive are fixed: their rows are locked.
constexpr RowSetup kRows[] = {
    {3, "Number of curves", "3", "-", "-"},
    {kY0Row, "Y(0)", "0.1", "0.001", "0.999"},
    {kURow, "U", "0.0001", "0", "0.001"},
    {kVRow, "V", "0.000001", "0", "0.001"},
    {HeterozygoteRow(1), "S (adv. in heterozygosity) of curve 1", "0.1", "0", "0.999"},
    {HeterozygoteRow(2), "S (adv. in heterozygosity) of curve 2", "0.01", "0", "0.999"},
    {HeterozygoteRow(3), "S (adv. in heterozygosity) of curve 3", "0.005", "0", "0.999"},
    {HomozygoteRow(1), "S' (adv. in homozygosity) of curve 1", "0.1", "0", "0.999"},
    {HomozygoteRow(2), "S' (adv. in homozygosity) of curve 2", "0.02", "0", "0.999"},
    {HomozygoteRow(3), "S' (adv. in homozygosity) of curve 3", "0.005", "0", "0.999"},
    {RecessivenessRow(1), "Recessiveness of curve 1", "1", "-", "-"},
    {RecessivenessRow(2), "Recessiveness of curve 2", "0", "-", "-"},
    {RecessivenessRow(3), "Recessiveness of curve 3", "0", "-", "-"},
};

struct Genotypes {
  double s;             // advantage of heterozygotes
  double s_homozygote;  // S', advantage of homozygotes of C
  bool recessive;       // C acts only in homozygotes
};

// One generation. A recessive C weighs 1 + S' in its homozygotes only; otherwise
// heterozygotes, of share 2Y(1 - Y), weigh 1 + 2S as well. Y² is formed as Y × Y.
double NextFrequency(double y, const Genotypes& g, double a, double v) {
  const double s2 = g.s_homozygote;
  if (g.recessive) return ((y * s2 + a) * y + v) / (y * y * s2 + 1);
  const double numerator = ((2 * g.s + a) + (s2 - 2 * g.s) * y) * y + v;
  return numerator / (y * y * (s2 - 4 * g.s) + (4 * g.s * y + 1));
}

}  // namespace

void SetupI31(WindowState& window) {
  SetParameterRows(window, kRows);
}

void Run(RunContext& run) {
  const RunSettings settings = run.ReadRunSettings();
  const double u = run.Value(kURow);
  const double v = run.Value(kVRow);
  const double a = (1 - u) - v;
  for (int i = 1; i <= settings.curves; ++i) {
    double y = run.Value(kY0Row);
    const Genotypes genotypes{.s = run.Value(HeterozygoteRow(i)),
                              .s_homozygote = run.Value(HomozygoteRow(i)),
                              .recessive = RoundToInt16(run.Value(RecessivenessRow(i))) == 1};
    const char* marker = i == 1 ? "o" : "+";

    const float n = settings.n;
    const float step = settings.step;
    for (float t = 0; t <= n; t = NextTime(t, step)) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      run.PlotPoint(marker, x, y);
      const std::int16_t generations = RoundToInt16(step);
      for (int g = 0; g < generations; ++g) y = NextFrequency(y, genotypes, a, v);
    }
  }
}

}  // namespace cgene::heterozygosity
