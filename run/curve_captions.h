// Texts printed into the plot area, and the fixed captions beside the curves of some figures.
#pragma once

#include <cstdint>
#include <string_view>

#include "run/canvas.h"
#include "sheet/window_state.h"

namespace cgene {

// Prints text with its top-left corner at a place given in percent of the plot area.
void PrintAt(Canvas& canvas, std::string_view text, std::int16_t x_percent, std::int16_t y_percent);

// Prints the captions of the figure named by the tag of FigTitle, if it has any.
void DrawCurveLabels(const WindowState& window, Canvas& canvas);

}  // namespace cgene
