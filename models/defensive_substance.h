// Figure III 3-1: speed of action of a defensive substance.
#pragma once

#include "models/figure_entry.h"

namespace cgene::defensive_substance {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIII31{};

}  // namespace cgene::defensive_substance
