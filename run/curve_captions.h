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
// The texts of those captions, in the order they are printed.
std::vector<std::string> CurveLabelTexts(const WindowState& window);

// The captions printed into a drawing, in the order printed, as the names of its curves, one
// for each curve of `curves` (empty where none names it). Where the curves are drawn one after
// another, as many captions as curves name one curve each, and a whole number of captions per
// curve (an S and a U) name each curve together. Curves drawn side by side, a single curve or
// any other count: the captions name something else (the bands between curves, the stages
// along one curve, curves in another order), and no curve is named.
std::vector<std::string> CurveCaptions(const CurveNumbering& curves,
                                       const std::vector<std::string>& captions);

}  // namespace cgene
