// Figures II 3-1 and II 3-3: decay and steadiness of senescence.
#pragma once

#include "models/figure_entry.h"

namespace cgene::senescence {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII31{};
inline constexpr FigureEntry kFigureII33{};

}  // namespace cgene::senescence
