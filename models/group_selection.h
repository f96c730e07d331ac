// Figure III 2-1: parasite aggressiveness under group selection.
#pragma once

#include "models/figure_entry.h"

namespace cgene::group_selection {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIII21{};

}  // namespace cgene::group_selection
