// The tip that a row's name label and value box show: what the row means in the current
// figure, and the limits its boxes hold now (an edited limit of page 2 included).
#pragma once

#include <string>

#include "sheet/window_state.h"

namespace cgene {

// Empty for a row that the current figure does not name, or before the first figure.
std::string RowTipHtml(const WindowState& window, int row);
std::string RowTipText(const WindowState& window, int row);

}  // namespace cgene
