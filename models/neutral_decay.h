// Figure I 2-4: decay of a neutral gene.
#pragma once

#include "models/figure_entry.h"

namespace cgene::neutral_decay {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureI24{};

}  // namespace cgene::neutral_decay
