// Figure II 2-1: spreading speed of a gene against mean life.
#pragma once

#include "models/figure_entry.h"

namespace cgene::mean_life_speed {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII21{};

}  // namespace cgene::mean_life_speed
