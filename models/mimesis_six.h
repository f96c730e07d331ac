// Figure IV 2-3: the degree of mimesis with six characters, a to f, that differ only in their
// initial frequencies; one set of coefficients per species applies to every character.
#pragma once

#include "run/figure_entry.h"

namespace cgene::mimesis_six {

void SetupIV23(WindowState& window);
void Run(RunContext& run);

inline constexpr FigureEntry kFigureIV23{
    .title = "IV 2-3 - Dependence of the degree of mimesis on the number of characters",
    .setup = &SetupIV23,
    .model = &Run};

}  // namespace cgene::mimesis_six
