// Figure II 2-2: two species of different mean life.
#pragma once

#include "models/figure_entry.h"

namespace cgene::two_lifespans {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII22{};

}  // namespace cgene::two_lifespans
