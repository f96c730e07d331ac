// Figure II 3-4: senescence in a population divided into demes.
#pragma once

#include "models/figure_entry.h"

namespace cgene::demes {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII34{};

}  // namespace cgene::demes
