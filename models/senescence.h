// Figures II 3-1 and II 3-3: gene C makes its carriers senescent, living V(C) instead of 1.
// Its direct disadvantage is divided by the population's mean life; in II 3-3 it also gains a
// benefit for relatives, S x F x (1 / V(C) - 1), with one coefficient F per curve.
#pragma once

#include "run/figure_entry.h"

namespace cgene::senescence {

void SetupII31(WindowState& window);
void SetupII33(WindowState& window);
// II 3-1 follows one curve from Y(0) and draws the mean life beside it; II 3-3 starts every
// curve again from Y(0), with its own F.
void RunII31(RunContext& run);
void RunII33(RunContext& run);

inline constexpr FigureEntry kFigureII31{
    .title = "II 3-1 - Decay of the character senescence", .setup = &SetupII31, .model = &RunII31};
inline constexpr FigureEntry kFigureII33{
    .title =
        "II 3-3 - Evolutionary steadiness of the character senescence (Theoretical model based on "
        "the inclusive fitness)",
    .setup = &SetupII33,
    .model = &RunII33};

}  // namespace cgene::senescence
