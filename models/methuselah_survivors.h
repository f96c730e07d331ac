// Figures II 5-1 A, B and C: survivorship curves of the Methuselah illustration.
#pragma once

#include "models/figure_entry.h"

namespace cgene::methuselah_survivors {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureII51A{};
inline constexpr FigureEntry kFigureII51B{};
inline constexpr FigureEntry kFigureII51C{};

}  // namespace cgene::methuselah_survivors
