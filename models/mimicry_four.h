// Figure IV 2-2: mimicry with four characters.
#pragma once

#include "models/figure_entry.h"

namespace cgene::mimicry_four {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIV22{};

}  // namespace cgene::mimicry_four
