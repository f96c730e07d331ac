// Figure IV 2-3: degree of mimesis with six characters.
#pragma once

#include "models/figure_entry.h"

namespace cgene::mimesis_six {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureIV23{};

}  // namespace cgene::mimesis_six
