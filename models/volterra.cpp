#include "models/volterra.h"

#include <cstdint>
#include <limits>
#include <string>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::volterra {
namespace {

enum Row : int {
  kRunLength = 1,
  kStep = 2,
  kHosts0 = 3,
  kGrowth = 4,
  kCrowding = 5,
  kContactMax = 6,
  kParasites0 = 7,
  kDeath = 8,
  kMultiplyMax = 9,
  kDefence0 = 10,
  kSelectionMax = 11,
  kLoss = 12,
};

constexpr RowSetup kRows[] = {
    {3, "Xo", "10000", "2", "99999"},       {4, "a", "0.1", "0", "0.999"},
    {5, "b", "0.000005", "0", "0.001"},     {6, "c max", "0.00002", "0", "0.001"},
    {7, "Yo", "1000", "2", "99999"},        {8, "e", "0.1", "0", "0.999"},
    {9, "c' max", "0.00002", "0", "0.001"}, {10, "Ko", "0.8", "0", "0.999"},
    {11, "S max", "0.01", "0", "0.999"},    {12, "U", "0.001", "0", "0.999"},
};

struct Rates {
  double a;            // growth rate of the hosts
  double b;            // crowding coefficient of the hosts
  double c_max;        // hosts taken per parasite met, without defence
  double e;            // death rate of the parasites
  double c_prime_max;  // parasites born per host met, without defence
  double s_max;        // selection for the defence gene, without defence
  double u;            // loss rate of the defence gene
};

struct Populations {
  std::int32_t hosts;      // X
  std::int32_t parasites;  // Y
  double defence;          // K, the frequency of the defence gene
};

// Twice the initial host number, as a 32-bit whole number.
std::int32_t Doubled(std::int32_t hosts) {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::int64_t doubled = 2 * static_cast<std::int64_t>(hosts);
  if (doubled < Limits::min() || doubled > Limits::max()) throw RunStopped(kIntegerRangeMessage);
  return static_cast<std::int32_t>(doubled);
}

// The common scale of X and Y: the hosts' equilibrium a/b without parasites, or twice the
// initial host number when there is no such equilibrium.
double PlotScale(const Rates& rates, std::int32_t hosts0) {
  if (rates.a != 0 && rates.b != 0) return rates.a / rates.b;
  return static_cast<double>(Doubled(hosts0));
}

// One generation: hosts from the old X and Y, parasites from the old Y and the new X, the
// defence gene from its old frequency. The defence 1 - K/2 lowers both contact rates and the
// gene's own advantage.
void NextGeneration(Populations& p, const Rates& r) {
  const double shield = 1 - p.defence / 2;
  const double x = static_cast<double>(p.hosts);
  const double y = static_cast<double>(p.parasites);
  p.hosts = RoundToInt32(x * ((1 + r.a) - r.b * x - shield * r.c_max * y));
  const double x_new = static_cast<double>(p.hosts);
  p.parasites = RoundToInt32(y * ((1 - r.e) + shield * r.c_prime_max * x_new));
  const double s = shield * r.s_max;
  p.defence = p.defence * ((s + 1) - r.u) / (p.defence * s + 1);
}

}  // namespace

void SetupIII12(WindowState& window) {
  SetParameterRows(window, kRows);
  window.Row(kParasites0).SetIntegerMark(true);
  SetAxisLabel(window, 1, "a/b", 1);
  SetAxisLabel(window, 2, "        +=X", 1);
  SetAxisLabel(window, 7, "        o=Y", 1);
  SetAxisLabel(window, 8, "        x=K", 1);
  for (int label = 9; label <= 12; ++label) window.Label(label).visible = true;
}

void Run(RunContext& run) {
  // Row 3 holds the initial host number here, not a curve count, so it is not read as one: a
  // host number above the 16-bit range is a valid start.
  const RunLength length = run.ReadRunLength();
  Populations p{};
  p.hosts = RoundToInt32(run.Value(kHosts0));
  Rates rates{};
  rates.a = run.Value(kGrowth);
  rates.b = run.Value(kCrowding);
  rates.c_max = run.Value(kContactMax);
  p.parasites = RoundToInt32(run.Value(kParasites0));
  rates.e = run.Value(kDeath);
  rates.c_prime_max = run.Value(kMultiplyMax);
  p.defence = run.Value(kDefence0);
  rates.s_max = run.Value(kSelectionMax);
  rates.u = run.Value(kLoss);
  const double scale = PlotScale(rates, p.hosts);

  const float n = length.n;
  const float step = length.step;
  for (float t = 1; t <= n; t = NextTime(t, step)) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    double hosts_y = static_cast<double>(p.hosts) / scale;
    double parasites_y = static_cast<double>(p.parasites) / scale;
    run.PlotPoint("+", x, hosts_y);
    run.PlotPoint("o", x, parasites_y);
    run.PlotPoint("x", x, p.defence);  // the clamp acts on K itself
    const std::int16_t generations = RoundToInt16(step);
    for (int g = 0; g < generations; ++g) NextGeneration(p, rates);
  }
}

}  // namespace cgene::volterra
