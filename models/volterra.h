// Figure III 1-2: host defences in Volterra's equations.
#pragma once

#include "models/figure_entry.h"

namespace cgene::volterra {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIII12{};

}  // namespace cgene::volterra
