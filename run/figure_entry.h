// What a model unit contributes to the figure table for one figure code.
#pragma once

#include <string_view>

#include "run/run_context.h"
#include "sheet/window_state.h"

namespace cgene {

using FigureSetup = void (*)(WindowState&);
using ModelRoutine = void (*)(RunContext&);
// Rewrites the rows that a figure derives from the value of `row`, once that value box has
// been left and tidied.
using RowCoupling = void (*)(WindowState& window, int row);

struct FigureEntry {
  std::string_view title;       // shown after "Fig. " in FigTitle
  FigureSetup setup = nullptr;  // the changes after the common starting state
  ModelRoutine model = nullptr;
  RowCoupling couple_rows = nullptr;  // most figures derive no row from another
};

}  // namespace cgene
