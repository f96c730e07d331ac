// A sweep's values as the sheet keeps them: each value typed into its row and the box left, as
// every run of the sweep does, before the runs. Values that the sheet tidies to one number
// (0.5, 1.25 and 2 in a row of whole numbers from 2 up) make one run, not three of the same.
#pragma once

#include <string>
#include <vector>

#include "workbench/sweep/sweep_plan.h"

namespace cgene {

struct TidiedSweep {
  // The plan with each swept value as its box keeps it, each number once, in the order first
  // typed.
  SweepPlan plan;
  // What the tidying made of the values, told once, or empty when every value is a run of its
  // own: "values 0.5 and 1.25 were tidied to 2; 1 distinct run".
  std::string told;
  // Each swept value that its box kept as another number, once, in the order of the runs.
  std::vector<TidiedEdit> values;
};

// The values of the plan, which SweepPlanRefused accepts, as the sheet after the figure's button
// and the edits keeps them.
TidiedSweep TidySweptValues(const SweepPlan& plan);

}  // namespace cgene
