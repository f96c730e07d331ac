// Figure IV 2-2: the mimicry model with four characters, a to d, each with its own S and S'
// in both species and one loss U for all of them.
#pragma once

#include "run/figure_entry.h"

namespace cgene::mimicry_four {

void SetupIV22(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIV22{
    .title = "IV 2-2 - Mimicry of the parasite and polymorphism of the host",
    .setup = &SetupIV22,
    .model = &Run};

}  // namespace cgene::mimicry_four
