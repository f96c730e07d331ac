// Texts printed into the plot area, and the fixed captions beside the curves of some figures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/canvas.h"
#include "run/curve_numbering.h"
#include "sheet/window_state.h"

namespace cgene {

// Prints text with its top-left corner at a place given in percent of the plot area.
void PrintAt(Canvas& canvas, std::string_view text, std::int16_t x_percent, std::int16_t y_percent);

// Prints the captions of the figure named by the tag of FigTitle, if it has any.
void DrawCurveLabels(const WindowState& window, Canvas& canvas);

// The names that the captions of the figure named by the tag of FigTitle give the curves of
// `curves`, one for each curve, empty where none names it: a caption beside one curve names
// it, and the two beside each curve of figure I 2-2 name it together ("S=.01 U=.001").
// Captions of the bands between curves or of the stages along one curve name no curve.
std::vector<std::string> CurveCaptions(const CurveNumbering& curves, const WindowState& window);

}  // namespace cgene
