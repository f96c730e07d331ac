// Figure V 3-1: equilibrium of a damaging gene.
#pragma once

#include "models/figure_entry.h"

namespace cgene::damaging_gene {

// Not built yet: the figure sets only the common starting state and draws nothing.
inline constexpr FigureEntry kFigureV31{};

}  // namespace cgene::damaging_gene
