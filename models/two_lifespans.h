// Figure II 2-2: two species a and b share one population. Each has a favoured kind (A, B)
// that passes a small fraction to a primed kind (A', B'); species b lives MLb time units, so
// its rates per time unit are divided by MLb, and each species as a whole is favoured by the
// share of its favoured kind.
#pragma once

#include "run/figure_entry.h"

namespace cgene::two_lifespans {

struct Rates {
  double sa, sb, si, ua, ub;
  double inverse_mean_life_b;  // 1 / MLb
};

struct Frequencies {
  double a, a_primed, b, b_primed;
};

// One time unit of the recurrence.
void AdvanceTimeUnit(Frequencies& f, const Rates& r);

void Setup(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureII22{
    .title = "II 2-2 - Prevalence of a species over another on the basis of a different ML",
    .setup = &Setup,
    .model = &Run};

}  // namespace cgene::two_lifespans
