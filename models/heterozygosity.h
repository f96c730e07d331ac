// Figure I 3-1: a gene C with its own advantage in heterozygosity S and in homozygosity S'
// per curve, recessive or not, under decay U and back-mutation V common to all curves.
#pragma once

#include "run/figure_entry.h"

namespace cgene::heterozygosity {

void SetupI31(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureI31{
    .title = "I 3-1 - Ideal models for the extension of the formal definition of the gene",
    .setup = &SetupI31,
    .model = &Run};

}  // namespace cgene::heterozygosity
