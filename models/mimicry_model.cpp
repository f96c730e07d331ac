#include "models/mimicry_model.h"

#include <cmath>
#include <cstdint>

#include "run/run_stopped.h"

namespace cgene::mimicry {
namespace {

constexpr int kCharactersRow = 3;
constexpr int kQRow = 4;
constexpr int kOnlyMimesisRow = 5;

using Values = std::array<double, kMaxCharacters>;

// One species during a run. `own` holds S' - U, formed once before the first generation: the
// fitnesses add it as one term, and 1 + S h + S' - U summed term by term may end in other
// last digits. `work` is the new unnormalised frequency; for the host it first sums the parasite
// frequencies after each parasite generation since its last reproduction.
struct Species {
  Values frequency{};
  Values coupling{};
  Values own{};
  Values work{};
};

struct Population {
  int n = 0;
  double q = 0;  // parasite generations per host generation
  Species host;
  Species parasite;
};

// Both sums are formed in the order a, b, ... and must be exactly 1: there is no tolerance.
bool FrequenciesSumToOne(const Tables& tables, int n) {
  double parasite_total = 0;
  double host_total = 0;
  for (int c = 0; c < n; ++c) {
    parasite_total = parasite_total + tables.parasite[c].frequency;
    host_total = host_total + tables.host[c].frequency;
  }
  return parasite_total == 1 && host_total == 1;
}

Species Prepare(const std::array<CharacterRows, kMaxCharacters>& rows, int n) {
  Species species;
  for (int c = 0; c < n; ++c) {
    species.frequency[c] = rows[c].frequency;
    species.coupling[c] = rows[c].coupling;
    species.own[c] = rows[c].own - rows[c].loss;
  }
  return species;
}

// New frequencies from the work values. A total of 0 leaves no population to share out.
void Normalise(Species& species, int n) {
  double total = 0;
  for (int c = 0; c < n; ++c) total = total + species.work[c];
  if (total == 0) throw RunStopped(kDivisionByZeroMessage);
  for (int c = 0; c < n; ++c) species.frequency[c] = species.work[c] / total;
}

// Fitness 1 + Sp h + S'p - Up: the parasite gains by resembling its host. The data file's last
// digits follow the order written here: h Sp first, then 1, then S'p - Up, then the product
// with p; the new frequency is w / T, a division rather than a product with 1 / T.
void ParasiteGeneration(Population& pop) {
  Species& parasite = pop.parasite;
  for (int c = 0; c < pop.n; ++c) {
    parasite.work[c] = ((pop.host.frequency[c] * parasite.coupling[c] + 1) + parasite.own[c]) *
                       parasite.frequency[c];
  }
  Normalise(parasite, pop.n);
  for (int c = 0; c < pop.n; ++c) pop.host.work[c] = pop.host.work[c] + parasite.frequency[c];
}

// Fitness 1 - Sh m/Q + S'h - Uh, m/Q being the mean parasite frequency of the character
// since the last host generation: the host escapes by differing from its parasites. As the
// last digits require, m Sh is formed first and then divided by Q, not m / Q times Sh.
void HostGeneration(Population& pop) {
  Species& host = pop.host;
  for (int c = 0; c < pop.n; ++c) {
    host.work[c] =
        ((1 - (host.work[c] * host.coupling[c]) / pop.q) + host.own[c]) * host.frequency[c];
  }
  Normalise(host, pop.n);
  for (int c = 0; c < pop.n; ++c) host.work[c] = 0;
}

// Whether t is a multiple of the step, with both t / step and its whole part rounded to 32 bits
// before they are compared. With the whole steps that row 2 allows this is the exact test; a
// step typed with decimals and not normalised differs: 0.7 is 0.69999999 in 32 bits, so that
// t / step at t = 7 is 10.00000017, which counts as plotted here and would not in 64 bits.
bool IsPlottedTime(float t, float step) {
  const double ratio = static_cast<double>(t) / static_cast<double>(step);
  return static_cast<float>(ratio) == static_cast<float>(std::floor(ratio));
}

// The boundaries between the bands of the first n - 1 characters; the last boundary is 1.
// PlotPoint clamps y in place, so a partial sum outside 0..1 is clamped before the next
// character is added to it; the model's frequencies are never clamped.
void PlotBands(RunContext& run, std::string_view marker, double x, const Values& frequency, int n) {
  double y = 0;
  for (int c = 0; c < n - 1; ++c) {
    y = y + frequency[c];
    run.PlotPoint(marker, x, y);
  }
}

// The probability that a parasite and a host taken at random carry the same character.
void PlotMimesis(RunContext& run, double x, const Population& pop) {
  double y = 0;
  for (int c = 0; c < pop.n; ++c) y = pop.parasite.frequency[c] * pop.host.frequency[c] + y;
  run.PlotPoint("x", x, y);
}

void PlotTime(RunContext& run, double x, const Population& pop) {
  if (run.Value(kOnlyMimesisRow) == 0) {
    PlotBands(run, "+", x, pop.parasite.frequency, pop.n);
    PlotBands(run, "o", x, pop.host.frequency, pop.n);
  }
  PlotMimesis(run, x, pop);
}

}  // namespace

void Run(RunContext& run, TableFill fill) {
  const RunSettings settings = run.ReadRunSettings();
  const std::int16_t n = RoundToInt16(run.Value(kCharactersRow));
  if (n < 1 || n > kMaxCharacters) throw RunStopped(kIntegerRangeMessage);
  const double q = run.Value(kQRow);

  Tables tables;
  fill(run, n, tables);
  Population pop{
      .n = n, .q = q, .host = Prepare(tables.host, n), .parasite = Prepare(tables.parasite, n)};
  if (!FrequenciesSumToOne(tables, n)) {
    run.ShowMessage(kSumMessage);
    return;
  }

  // Counts parasite generations since the last host generation. It is wider than the
  // generations of any run, so a Q beyond them simply means no host generation.
  std::int64_t k = 0;
  const float end = settings.n;
  const float step = settings.step;
  for (float t = 0; t <= end; t = NextTime(t, 1.0f)) {
    if (IsPlottedTime(t, step)) {
      PlotTime(run, static_cast<double>(t) / static_cast<double>(end), pop);
    }
    k = k + 1;
    ParasiteGeneration(pop);
    // An exact comparison: a Q typed with decimals and not normalised is never reached, and
    // the host does not reproduce during the run.
    if (static_cast<double>(k) == pop.q) {
      k = 0;
      HostGeneration(pop);
    }
  }
}

}  // namespace cgene::mimicry
