// Figures IV 2-1, IV 2-4 and IV 2-5: the mimicry model with two characters.
#pragma once

#include "models/figure_entry.h"

namespace cgene::mimicry_two {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIV21{};
inline constexpr FigureEntry kFigureIV24{};
inline constexpr FigureEntry kFigureIV25{};

}  // namespace cgene::mimicry_two
