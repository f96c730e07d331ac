// Figure II 2-1: the same gene C spreading in up to five species that differ only in their mean
// life ML, the time one generation takes; each curve's generations are placed on a common time
// axis at generation x ML.
#pragma once

#include "run/figure_entry.h"

namespace cgene::mean_life_speed {

void Setup(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureII21{
    .title = "II 2-1 - Variation of the spreading  velocity of a gene depending on ML variation",
    .setup = &Setup,
    .model = &Run};

}  // namespace cgene::mean_life_speed
