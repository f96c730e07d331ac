// Figure III 2-1: the frequency Y of an aggressive parasite form with advantage S and two-way
// mutation U, V, whose groups are removed with the probability E of each curve.
#pragma once

#include "run/figure_entry.h"

namespace cgene::group_selection {

void SetupIII21(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIII21{
    .title = "III 2-1 - Limitation of aggressiveness parasite caused by group selection",
    .setup = &SetupIII21,
    .model = &Run};

}  // namespace cgene::group_selection
