// Figure I 2-5: the equilibrium frequency Ce of a gene C against its advantage S when it is
// also lost by mutation at the rate U.
#pragma once

#include "run/figure_entry.h"

namespace cgene::equilibrium {

void SetupI25(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureI25{
    .title = "I 2-5 - Equilibrium frequencies of a gene with advantage S and decay U",
    .setup = &SetupI25,
    .model = &Run};

}  // namespace cgene::equilibrium
