// Figure II 5-2: the Methuselah effect.
#pragma once

#include "models/figure_entry.h"

namespace cgene::methuselah_effect {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII52{};

}  // namespace cgene::methuselah_effect
