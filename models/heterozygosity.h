// Figure I 3-1: advantage in heterozygosity and homozygosity.
#pragma once

#include "models/figure_entry.h"

namespace cgene::heterozygosity {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureI31{};

}  // namespace cgene::heterozygosity
