// What a model unit contributes to the figure table for one figure code.
#pragma once

#include <string_view>

#include "run/run_context.h"
#include "sheet/window_state.h"

namespace cgene {

using FigureSetup = void (*)(WindowState&);
using ModelRoutine = void (*)(RunContext&);

struct FigureEntry {
  std::string_view title;       // shown after "Fig. " in FigTitle
  FigureSetup setup = nullptr;  // the changes after the common starting state
  ModelRoutine model = nullptr;
};

}  // namespace cgene
