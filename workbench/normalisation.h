// The tidying of a value box when it loses the focus.
#pragma once

#include "run/figure_entry.h"
#include "sheet/window_state.h"

namespace cgene {

// Trims the text, fills an empty box with the minimum, turns a decimal comma into a point,
// rounds rows with the integer mark and keeps the value within the row's limits; then the figure
// (null before any figure) rewrites the rows it derives from this one, as figure II 5-2 does
// from its mean life. The numbers it writes in the general number format have decimal_mark.
// The figure shown in the window is found from the title's tag by the overload beside the
// figure table (workbench/figure_table.h).
void NormaliseValueBox(WindowState& window, int row, const FigureEntry* figure,
                       char decimal_mark = '.');

}  // namespace cgene
