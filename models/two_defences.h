// Figure III 2-2: two defence genes C and D of one host against one parasite, each favoured in
// proportion to the remaining exposure Pn = 1 - C/2 - D/2 and each lost at its own rate.
#pragma once

#include "run/figure_entry.h"

namespace cgene::two_defences {

void SetupIII22(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIII22{
    .title = "III 2-2 - Utility of several defences of the host against the parasite",
    .setup = &SetupIII22,
    .model = &Run};

}  // namespace cgene::two_defences
