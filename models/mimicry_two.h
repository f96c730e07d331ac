// Figures IV 2-1, IV 2-4 and IV 2-5: the mimicry model with two characters, a and b, each
// with its own coefficients in both species.
#pragma once

#include "run/figure_entry.h"

namespace cgene::mimicry_two {

void SetupIV21(WindowState& window);
void SetupIV24(WindowState& window);
void SetupIV25(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIV21{
    .title = "IV 2-1 - Mimicry of the parasite and polymorphism of the host",
    .setup = &SetupIV21,
    .model = &Run};
inline constexpr FigureEntry kFigureIV24{
    .title = "IV 2-4 - Absence of the mimicry", .setup = &SetupIV24, .model = &Run};
inline constexpr FigureEntry kFigureIV25{
    .title = "IV 2-5 - Absence of the polymorphism", .setup = &SetupIV25, .model = &Run};

}  // namespace cgene::mimicry_two
