// Figure II 3-2: an unselfish character C costs its carrier S' (and a further U) but benefits
// n kinds of relatives, kind j receiving Sj and related by Fj; its net coefficient is the sum
// of Sj x Fj less S' and U, constant along a curve.
#pragma once

#include "run/figure_entry.h"

namespace cgene::unselfish {

void Setup(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureII32{
    .title = "II 3-2 - Evolutionary steadiness of an 'unselfish' character",
    .setup = &Setup,
    .model = &Run};

}  // namespace cgene::unselfish
