// Figure V 3-1: the equilibrium frequency Ce = V / S (at most 1) of a gene that arises anew
// with frequency V in every generation and is removed by its damage S, drawn against S.
#pragma once

#include "run/figure_entry.h"

namespace cgene::damaging_gene {

void SetupV31(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureV31{
    .title = "V 3-1 - Equilibrium frequencies of a gene with damage S and arising with frequency V",
    .setup = &SetupV31,
    .model = &Run};

}  // namespace cgene::damaging_gene
