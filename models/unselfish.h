// Figure II 3-2: steadiness of an unselfish character.
#pragma once

#include "models/figure_entry.h"

namespace cgene::unselfish {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII32{};

}  // namespace cgene::unselfish
