// Figures I 2-1, I 2-2 and I 2-3: a gene C with advantage S, decay U and back-mutation V,
// followed generation by generation from Y(0).
#pragma once

#include "run/figure_entry.h"

namespace cgene::spread {

void SetupI21(WindowState& window);
void SetupI22(WindowState& window);
void SetupI23(WindowState& window);
// The same recurrence for the three figures; each reads only the rows its figure has.
void RunI21(RunContext& run);
void RunI22(RunContext& run);
void RunI23(RunContext& run);

inline constexpr FigureEntry kFigureI21{
    .title = "I 2-1 - Spreading within a species of a gene with advantage S",
    .setup = &SetupI21,
    .model = &RunI21};
inline constexpr FigureEntry kFigureI22{
    .title = "I 2-2 - Curves of frequency for a gene with advantage S and decay U",
    .setup = &SetupI22,
    .model = &RunI22};
inline constexpr FigureEntry kFigureI23{
    .title = "I 2-3 - Curves of frequency for a gene with advantage S, decay U and back-mutation V",
    .setup = &SetupI23,
    .model = &RunI23};

}  // namespace cgene::spread
