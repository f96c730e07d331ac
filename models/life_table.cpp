#include "models/life_table.h"

#include <cstddef>
#include <cstdint>

#include "run/run_stopped.h"
#include "sheet/form_procedures.h"

namespace cgene::life_table {
namespace {

enum Row : int {
  kRunLength = 1,
  kStep = 2,
  kMortality = 3,
  kGenes = 4,
  kHarm = 5,
  kMutationRate = 6,
};

constexpr RowSetup kRows[] = {
    {1, "Number of time unities", "50", "2", "99999"},
    {2, "Step", "1", "1", "99999"},
    {3, "Mortality rate (K)", "0.07", "0", "1"},
    {4, "Number of damaging genes (n)", "100", "0", "99999"},
    {5, "S", "0.5", "0", "0.99"},
    {6, "V", "0.00001", "0", "0.001"},
};

// The table's element of an age, at the age rounded to a whole number, ties to even.
double& At(std::vector<double>& table, float age) {
  return table[static_cast<std::size_t>(RoundToInt32(age))];
}

// The table with indexes 0 .. round(n), all 0.
std::vector<double> EmptyTable(float n) {
  const std::int32_t last = RoundToInt32(n);
  // A negative run length leaves no index for the table to hold.
  if (last < 0) throw RunStopped(kIntegerRangeMessage);
  return std::vector<double>(static_cast<std::size_t>(last) + 1, 0.0);
}

// Equilibrium frequency n·V / Sx of the genes acting at an age of harm Sx, capped at 1. The
// quotient is formed only when it cannot exceed 1, so a survivorship that has fallen to a
// vanishing value gives the cap instead of overflowing on the way to it.
double CappedFrequency(double load, double harm_at_age) {
  if (load > harm_at_age) return 1;
  return load / harm_at_age;
}

// Carries the ages after `from` on, one time unit at a time, to the end n.
void CarryOn(std::vector<double>& table, float from, float n, double mortality) {
  for (float j = from + 1; j <= n; j = NextTime(j, 1)) {
    At(table, j) = (1 - mortality) * At(table, j - 1);
  }
}

}  // namespace

void Setup(WindowState& window) {
  SetParameterRows(window, kRows);
  window.Row(kMortality).SetIntegerMark(false);  // a rate, not a count
  SetAxisLabel(window, 2, "  o=Modified curve", 1);
  SetAxisLabel(window, 7, "    +=Base curve", 1);
  SetAxisLabel(window, 5, "T i m e", 1);
  SetAxisLabel(window, 6, "50", 1);
}

// Every element ends as the chain of factors 1 - K from the last lowered age before it, as
// when all later ages are carried on again after each age. Only the next age is needed to go
// on, so the rest of the chain is carried once, from the age where the lowering stops.
void ApplyLoad(std::vector<double>& table, float n, const Load& load) {
  const double genes_load = static_cast<double>(load.genes) * load.mutation_rate;
  float t = 0;
  while (t <= n) {
    double& survivors = At(table, t);
    const double harm_at_age = load.harm * survivors;
    if (harm_at_age == 0) {
      // The lowering stops at the first age without harm. Past age 0 the later ages still
      // owe their carry-on from this age; at age 0 none is owed and they keep the base curve.
      if (t > 0) CarryOn(table, t, n, load.mortality);
      return;
    }
    const double frequency = CappedFrequency(genes_load, harm_at_age);
    survivors = (1 - frequency * load.harm) * survivors;
    if (t == n) return;
    const float next = NextTime(t, 1);
    if (next <= n) At(table, next) = (1 - load.mortality) * survivors;
    t = next;
  }
}

void Run(RunContext& run) {
  // Rows 1 and 2 are read directly: the x-axis end keeps "50" whatever the run length.
  const float n = static_cast<float>(run.Value(kRunLength));
  const float step = static_cast<float>(run.Value(kStep));
  const double mortality = run.Value(kMortality);
  const float genes = static_cast<float>(run.Value(kGenes));
  CheckArithmetic(n, step, genes);  // a row 1, 2 or 4 beyond the 32-bit range
  const Load load{mortality, genes, run.Value(kHarm), run.Value(kMutationRate)};

  std::vector<double> table = EmptyTable(n);
  const double length = n;

  double survivors = 1;
  for (float t = 0; t <= n; t = NextTime(t, step)) {
    At(table, t) = survivors;
    run.PlotPoint("+", static_cast<double>(t) / length, survivors);
    survivors = (1 - mortality) * survivors;
  }

  ApplyLoad(table, n, load);

  for (float t = 0; t <= n; t = NextTime(t, 1)) {
    run.PlotPoint("o", static_cast<double>(t) / length, At(table, t));
  }
}

}  // namespace cgene::life_table
