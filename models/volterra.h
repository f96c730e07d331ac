// Figure III 1-2: hosts X and parasites Y in Volterra's equations, whole numbers rounded every
// generation, with a defence gene of frequency K that lowers both contact rates.
#pragma once

#include "run/figure_entry.h"

namespace cgene::volterra {

void SetupIII12(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIII12{
    .title =
        "III 1-2 - Limitation of the effectiveness of defences of parasited organism: "
        "integration in Volterra's system of equations",
    .setup = &SetupIII12,
    .model = &Run};

}  // namespace cgene::volterra
