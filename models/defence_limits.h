// Figures III 1-1 and III 6-1: limits of host defences.
#pragma once

#include "models/figure_entry.h"

namespace cgene::defence_limits {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIII11{};
inline constexpr FigureEntry kFigureIII61{};

}  // namespace cgene::defence_limits
