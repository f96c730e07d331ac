#include "models/two_lifespans.h"

#include <cstdint>
#include <string_view>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::two_lifespans {
namespace {

enum Row : int {
  kMeanLifeB = 3,
  kSa = 4,
  kSb = 5,
  kSi = 6,
  kUa = 7,
  kUb = 8,
  kA0 = 9,
  kB0 = 10,
  kAPrimed0 = 11,
  kBPrimed0 = 12,
};

constexpr std::string_view kSumMessage = "ERROR: the sum of frequencies is <> 1!";

constexpr RowSetup kRows[] = {
    {3, "MLb", "1.5", "0.1", "100"},     {4, "Sa", "0.01", "0", "0.999"},
    {5, "Sb", "0.01", "0", "0.999"},     {6, "Si", "0.01", "0", "0.999"},
    {7, "Ua", "0.0001", "0", "0.001"},   {8, "Ub", "0.0001", "0", "0.001"},
    {9, "A(0)", "0.03", "0", "0.999"},   {10, "B(0)", "0.03", "0", "0.999"},
    {11, "A'(0)", "0.47", "0", "0.999"}, {12, "B'(0)", "0.47", "0", "0.999"},
};

// The share of the favoured kind within its species. A species absent from the population
// has no share: it is taken as 0, so the species gains nothing and stays at 0.
double FavouredShare(double favoured, double primed) {
  const double species = favoured + primed;
  if (species == 0) return 0;
  return favoured / species;
}

Rates ReadRates(const RunContext& run) {
  return Rates{.sa = run.Value(kSa),
               .sb = run.Value(kSb),
               .si = run.Value(kSi),
               .ua = run.Value(kUa),
               .ub = run.Value(kUb),
               .inverse_mean_life_b = 1 / run.Value(kMeanLifeB)};
}

Frequencies ReadStart(const RunContext& run) {
  return Frequencies{.a = run.Value(kA0),
                     .a_primed = run.Value(kAPrimed0),
                     .b = run.Value(kB0),
                     .b_primed = run.Value(kBPrimed0)};
}

// Exact equality, summed in the order A, A', B, B': no tolerance.
bool SumsToOne(const Frequencies& f) {
  return ((f.a + f.a_primed) + f.b) + f.b_primed == 1;
}

}  // namespace

void AdvanceTimeUnit(Frequencies& f, const Rates& r) {
  const double inv = r.inverse_mean_life_b;
  const double d = (f.a * r.sa + 1) + f.b * r.sb * inv;
  double a1 = ((1 + r.sa) - r.ua) * f.a / d;
  double a2 = (f.a * r.ua + f.a_primed) / d;
  double b1 = ((r.sb * inv + 1) - r.ub * inv) * f.b / d;
  double b2 = (f.b * r.ub * inv + f.b_primed) / d;
  const double g1 = 1 + FavouredShare(a1, a2) * r.si;
  const double g2 = 1 + FavouredShare(b1, b2) * r.si;
  a1 = a1 * g1;
  a2 = a2 * g1;
  b1 = b1 * g2;
  b2 = b2 * g2;
  const double total = ((a1 + a2) + b1) + b2;
  f = Frequencies{.a = a1 / total, .a_primed = a2 / total, .b = b1 / total, .b_primed = b2 / total};
}

void Setup(WindowState& window) {
  SetParameterRows(window, kRows);
  window.Row(kMeanLifeB).SetIntegerMark(false);  // a mean life keeps its decimals
  SetAxisLabel(window, 2, "    Frequencies", 1);
  SetAxisLabel(window, 5, "T i m e", 1);
}

void Run(RunContext& run) {
  // Row 3 is MLb here, not a curve count.
  const RunLength length = run.ReadRunLength();
  const Rates rates = ReadRates(run);
  Frequencies f = ReadStart(run);
  if (!SumsToOne(f)) {
    run.ShowMessage(kSumMessage);
    return;
  }

  const float n = length.n;
  const float step = length.step;
  const std::int16_t time_units = RoundToInt16(step);
  for (float t = 0; t <= n; t = NextTime(t, step)) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    // The three boundaries of the bands A, A', B and B', from the bottom up.
    run.PlotPoint("+", x, f.a);
    double a_band_top = f.a + f.a_primed;
    run.PlotPoint("+", x, a_band_top);
    double b_band_top = (f.a + f.a_primed) + f.b;
    run.PlotPoint("+", x, b_band_top);
    for (int u = 0; u < time_units; ++u) AdvanceTimeUnit(f, rates);
  }
}

}  // namespace cgene::two_lifespans
