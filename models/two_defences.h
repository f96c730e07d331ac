// Figure III 2-2: two host defences against one parasite.
#pragma once

#include "models/figure_entry.h"

namespace cgene::two_defences {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIII22{};

}  // namespace cgene::two_defences
