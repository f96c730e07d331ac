// Figure II 6-1: equilibrium frequency of a gene that is harmful at the age at which it
// expresses itself, against the reproductive potential left at that age.
#pragma once

#include "run/figure_entry.h"

namespace cgene::harmful_at_age {

void Setup(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureII61{
    .title =
        "II 6-1 - Equilibrium frequencies of a gene that is harmful according to the age of the "
        "individual when the gene expresses itself",
    .setup = &Setup,
    .model = &Run};

}  // namespace cgene::harmful_at_age
