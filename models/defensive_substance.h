// Figure III 3-1: a defence gene selected in proportion to the exposure Pn that it leaves,
// once with Pn = (1 - C)/2 (the lower curve) and once with Pn = 1 - C/2 (the upper curve).
#pragma once

#include "run/figure_entry.h"

namespace cgene::defensive_substance {

void SetupIII31(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIII31{
    .title = "III 3-1 - Rapidity of coming into action of a defendive substance",
    .setup = &SetupIII31,
    .model = &Run};

}  // namespace cgene::defensive_substance
