// Figure I 2-4: decay of a neutral gene C, lost by mutation at the rate U and arising again
// by back-mutation at the rate V, drawn from the closed form of its recurrence.
#pragma once

#include "run/figure_entry.h"

namespace cgene::neutral_decay {

void SetupI24(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureI24{
    .title = "I 2-4 - Decay of a neutral gene", .setup = &SetupI24, .model = &Run};

}  // namespace cgene::neutral_decay
