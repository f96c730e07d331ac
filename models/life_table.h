// Figure II 6-2: life table under a load of age-specific harmful genes.
#pragma once

#include "models/figure_entry.h"

namespace cgene::life_table {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII62{};

}  // namespace cgene::life_table
