#include "models/demes.h"

#include <random>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::demes {
namespace {

enum Row : int {
  kC0 = 3,
  kG0 = 4,
  kDisadvantageC = 5,
  kRateG = 6,
  kMeanLifeC = 7,
  kDemes = 8,
  kDemeSize = 9,
};

constexpr RowSetup kRows[] = {
    {3, "C(0)", "0.2", "0.001", "0.999"},
    {4, "G(0)", "0.5", "-", "-"},
    {5, "Disadv. of C over C' (S')", "0.0001", "0", "0.999"},
    {6, "Disadv. of G over G' (S')", "0.1", "0", "0.999"},
    {7, "ML of C individuals", "0.7", "0.1", "1"},
    {8, "Number of demes", "10", "2", "50"},
    {9, "Number of indiv. per deme", "10", "1", "100"},
};

// A deme whose frequency of C has been rescaled to 1 / (1 - V) or beyond has a mean life of 0
// or below; its coefficients, its recurrences and the sum of G behind the weights can then
// divide by 0, which ends the run instead of drawing infinities.
double Divide(double numerator, double divisor) {
  if (divisor == 0) throw RunStopped(kDivisionByZeroMessage);
  return numerator / divisor;
}

// Each deme's frequency of C is the share of its K individuals whose draw falls below the
// population's frequency of C, compared as a 32-bit value.
void DrawDemes(Population& p, const Parameters& parameters, const UniformDraw& draw) {
  const float c_whole = static_cast<float>(p.c[0]);
  for (int d = 1; d <= parameters.demes; ++d) {
    double count = 0;
    for (int k = 1; k <= parameters.deme_size; ++k) {
      if (c_whole > draw()) count = count + 1;
    }
    p.c[d] = count / parameters.deme_size;
  }
}

// Rescales the demes so that their mean is the population's frequency again; a single deme
// may then exceed 1.
void KeepMean(Population& p, std::int16_t demes) {
  double sum = 0;
  for (int d = 1; d <= demes; ++d) sum = sum + p.c[d];
  double factor = 0;
  if (sum > 0) factor = demes * p.c[0] / sum;
  for (int d = 1; d <= demes; ++d) p.c[d] = factor * p.c[d];
}

// Within a deme of mean life M both genes move at rates divided by M, for the step's
// generations: G gains, then C loses.
void SelectWithinDeme(double& c, double& g, const Parameters& parameters) {
  const double mean_life = 1 - (1 - parameters.mean_life_c) * c;
  const double s_g = Divide(parameters.rate_g, mean_life);
  const double s_c = Divide(-parameters.disadvantage_c, mean_life);
  for (int generation = 0; generation < parameters.generations; ++generation) {
    g = Divide(g * (1 + s_g), 1 + s_g * g);
    c = Divide(c * (1 + s_c), 1 + s_c * c);
  }
}

// The demes count in proportion to their final frequency of G.
void WeighDemes(Population& p, std::int16_t demes) {
  double sum = 0;
  for (int d = 1; d <= demes; ++d) sum = sum + p.g[d];
  for (int d = 1; d <= demes; ++d) p.w[d] = Divide(p.g[d], sum);
}

double WeightedMean(const Population& p, std::int16_t demes) {
  double mean = 0;
  for (int d = 1; d <= demes; ++d) mean = mean + p.c[d] * p.w[d];
  return mean;
}

// The top 24 bits of a 32-bit engine output, scaled by 2^-24: exactly representable as a
// 32-bit float and always below 1.
UniformDraw UniformFrom(std::mt19937& engine) {
  return [&engine] { return static_cast<float>(engine() >> 8) * 0x1p-24f; };
}

Parameters ReadParameters(RunContext& run, float step) {
  Parameters parameters{
      .disadvantage_c = run.Value(kDisadvantageC),
      .rate_g = run.Value(kRateG),
      .mean_life_c = run.Value(kMeanLifeC),
      .g0 = run.Value(kG0),
      .demes = RoundToInt16(run.Value(kDemes)),
      .deme_size = RoundToInt16(run.Value(kDemeSize)),
      .generations = RoundToInt16(step),
  };
  // The deme arrays hold at most 50 demes, and a deme needs one individual to have a frequency.
  if (parameters.demes < 1 || parameters.demes > kMaxDemes || parameters.deme_size < 1) {
    throw RunStopped(kIntegerRangeMessage);
  }
  return parameters;
}

}  // namespace

void AdvanceStep(Population& population, const Parameters& parameters, const UniformDraw& draw) {
  const std::int16_t demes = parameters.demes;
  DrawDemes(population, parameters, draw);
  KeepMean(population, demes);
  for (int d = 1; d <= demes; ++d) population.g[d] = population.g[0];
  for (int d = 1; d <= demes; ++d) {
    SelectWithinDeme(population.c[d], population.g[d], parameters);
  }
  WeighDemes(population, demes);
  population.c[0] = WeightedMean(population, demes);
}

void Setup(WindowState& window) {
  SetParameterRows(window, kRows);
  window.Row(kC0).SetIntegerMark(false);  // a frequency, not a count
  window.Row(kDemes).SetIntegerMark(true);
  window.Row(kDemeSize).SetIntegerMark(true);
  SetAxisLabel(window, 2, "  +=Frequency of C", 1);
  SetAxisLabel(window, 7, "     0=ML value", 1);
}

void Run(RunContext& run) {
  // Row 3 is the starting frequency, not a curve count.
  const RunLength length = run.ReadRunLength();
  Population population;
  population.c[0] = run.Value(kC0);
  population.g[0] = run.Value(kG0);
  const Parameters parameters = ReadParameters(run, length.step);

  std::mt19937 engine(run.TakeSeed());
  const UniformDraw draw = UniformFrom(engine);
  const float n = length.n;
  for (float t = 0; t <= n; t = NextTime(t, length.step)) {
    const double x = static_cast<double>(t) / static_cast<double>(n);
    double y = population.c[0];
    run.PlotPoint("+", x, y);
    // The ML value of the population, from the frequency as the "+" point drew it.
    double mean_life = 1 - (1 - parameters.mean_life_c) * y;
    run.PlotPoint("o", x, mean_life);
    AdvanceStep(population, parameters, draw);
  }
}

}  // namespace cgene::demes
