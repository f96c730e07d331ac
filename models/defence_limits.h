// Figures III 1-1 and III 6-1: the frequency Y of a host's defence gene that gains by S(i)
// and loses by V(i) against the other allele, and decays at the rate U.
#pragma once

#include "run/figure_entry.h"

namespace cgene::defence_limits {

void SetupIII11(WindowState& window);
void SetupIII61(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIII11{
    .title = "III 1-1 - Limitation of the effectiveness of the defences of parasited organism",
    .setup = &SetupIII11,
    .model = &Run};
inline constexpr FigureEntry kFigureIII61{
    .title =
        "III 6-1 - Reduction of the defences of the parasited organism as a consequence of "
        "an advantage deriving from the parasitism",
    .setup = &SetupIII61,
    .model = &Run};

}  // namespace cgene::defence_limits
