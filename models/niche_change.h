// Figure V 4-1: sudden change of the ecological niche.
#pragma once

#include "models/figure_entry.h"

namespace cgene::niche_change {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureV41{};

}  // namespace cgene::niche_change
