// Figure V 4-1: genes A, B and C, each in a population of its own, with an advantage S until
// the niche changes at the inversion time and the coefficient S' from then on, all lost at the
// common rate U.
#pragma once

#include "run/figure_entry.h"

namespace cgene::niche_change {

void SetupV41(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureV41{
    .title = "V 4-1 - Effects deriving from a sudden change of the ecological niche",
    .setup = &SetupV41,
    .model = &Run};

}  // namespace cgene::niche_change
