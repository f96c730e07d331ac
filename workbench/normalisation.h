// The tidying of a value box when it loses the focus.
#pragma once

#include "sheet/window_state.h"

namespace cgene {

// Trims the text, fills an empty box with the minimum, turns a decimal comma into a point,
// rounds rows marked "integer", keeps the value within the row's limits and, for figure
// II 5-2's mean life (row 5), rewrites the rows derived from it. The numbers it writes in the
// general number format have decimal_mark.
void NormaliseValueBox(WindowState& window, int row, char decimal_mark = '.');

}  // namespace cgene
