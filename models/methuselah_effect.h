// Figure II 5-2: the Methuselah effect. Cohorts of constant mortality K decline as (1 - K)^t;
// a cohort whose K lies below the limit mortality Kl of the mean life ML ends its curve, at
// the time its survivors have fallen to 1 + ML ln(1 - K), with a column of points down to 0.
#pragma once

#include "run/figure_entry.h"

namespace cgene::methuselah_effect {

// No drop: the time given to a cohort that simply declines along its curve.
inline constexpr double kNoDrop = 1e37;

// The time T = ln(1 + ML ln(1 - K)) / ln(1 - K) of a cohort's drop, kNoDrop when K is not
// below the limit Kl. A K whose ln(1 - K) is 0 gives the formula's limit ML; a K at or past the
// exact limit 1 - e^(-1/ML) (a Kl written a hair above it) has no drop.
double DropTime(double mortality, double mean_life, double limit);

void Setup(WindowState& window);
void Run(RunContext& run);
// Leaving the box of ML (row 5) rewrites the rows that follow it: the run length (row 1), the
// step (row 2), the limit mortality Kl (row 6) and the x-axis end.
void CoupleRows(WindowState& window, int row, char decimal_mark);

// The run length, the step and Kl follow ML.
inline constexpr DerivedRow kRowsFollowingMeanLife[] = {{1, 5}, {2, 5}, {6, 5}};

inline constexpr FigureEntry kFigureII52{.title = "II 5-2 - Methuselah effect",
                                         .setup = &Setup,
                                         .model = &Run,
                                         .couple_rows = &CoupleRows,
                                         .derived_rows = kRowsFollowingMeanLife};

}  // namespace cgene::methuselah_effect
