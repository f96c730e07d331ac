// Figure II 6-1: equilibrium of a gene harmful at a given age.
#pragma once

#include "models/figure_entry.h"

namespace cgene::harmful_at_age {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII61{};

}  // namespace cgene::harmful_at_age
