// Figure I 2-5: equilibrium frequencies under advantage and decay.
#pragma once

#include "models/figure_entry.h"

namespace cgene::equilibrium {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureI25{};

}  // namespace cgene::equilibrium
