// Figures II 5-1 A, B and C: survivorship curves of the Methuselah illustration. A cohort loses
// at every age the fraction m of its survivors, m following a bathtub curve: raised towards
// birth below age B, the adult rate K from B to C, rising with senescence past C.
#pragma once

#include "run/figure_entry.h"

namespace cgene::methuselah_survivors {

void SetupA(WindowState& window);
void SetupB(WindowState& window);
void SetupC(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureII51A{
    .title = "II 5-1 A - Graphic illustration of the Methuselah effect",
    .setup = &SetupA,
    .model = &Run};
inline constexpr FigureEntry kFigureII51B{
    .title = "II 5-1 B - Graphic illustration of the Methuselah effect",
    .setup = &SetupB,
    .model = &Run};
inline constexpr FigureEntry kFigureII51C{
    .title = "II 5-1 C - Graphic illustration of the Methuselah effect",
    .setup = &SetupC,
    .model = &Run};

}  // namespace cgene::methuselah_survivors
