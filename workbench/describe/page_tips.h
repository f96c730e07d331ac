// The tooltips of the page buttons "<" and ">": which rows each page holds and, for the second
// page, how many of its rows the figure shown uses, so that rows waiting there are not missed.
#pragma once

#include <string>
#include <string_view>

#include "sheet/layout.h"
#include "sheet/window_state.h"

namespace cgene {

// The rows of the first page, as "<" is named for a screen reader.
inline constexpr std::string_view kBackButtonTip = layout::kBackText.name;

// "Rows 16 to 30: 4 rows of this figure", "...: no rows of this figure"; before any figure
// "Rows 16 to 30".
std::string ForwardButtonTip(const WindowState& state);

}  // namespace cgene
