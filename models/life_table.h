// Figure II 6-2: a cohort's survival under constant mortality, and the same life table after
// a load of genes that are each harmful at one age and held at their equilibrium frequency.
#pragma once

#include <vector>

#include "run/figure_entry.h"

namespace cgene::life_table {

void Setup(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureII62{
    .title =
        "II 6-2 - Effects on a life table of a strong load of genes that are harmful at "
        "various ages",
    .setup = &Setup,
    .model = &Run};

// The load's parameters: mortality rate K per time unit, n genes per age, each of harm S and
// mutation rate V.
struct Load {
  double mortality;
  float genes;
  double harm;
  double mutation_rate;
};

// Lowers the survivors of each whole age 0..n by the load of the genes acting at that age and
// carries every later age on from the lowered value with the base mortality. `table` holds
// the base curve's survivors on entry, indexed by rounded age.
void ApplyLoad(std::vector<double>& table, float n, const Load& load);

}  // namespace cgene::life_table
