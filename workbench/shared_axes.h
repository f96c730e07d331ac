// Whether a kept run may lie beneath a later one: both must be drawn on axes that mean the
// same. What an axis means is said by its caption (the vertical captions of the curves and the
// caption under the x-axis); the labels at the axes' ends show scale numbers, which may differ
// between runs on the same axes (figures II 5-1 A, B and C).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sheet/window_state.h"

namespace cgene {

using AxisLabels = std::array<AxisLabel, kAxisLabelCount>;

// The numbers of the labels that name an axis rather than show a number on it: the caption
// under the x-axis and the vertical captions beside the curves.
inline constexpr int kXCaptionLabel = 5;
inline constexpr std::array<int, 3> kCurveCaptionLabels = {2, 7, 8};
inline constexpr std::array<int, 4> kAxisCaptionLabels = {2, kXCaptionLabel, 7, 8};
// The labels at the axes' ends, which show the scale's numbers.
inline constexpr int kYTopLabel = 1;
inline constexpr int kYBottomLabel = 3;
inline constexpr int kXLeftLabel = 4;
inline constexpr int kXRightLabel = 6;

// True when the shown captions of both runs' axes are the same, the blanks about them and the
// line breaks of a vertical caption aside; a hidden caption counts as none.
bool ShareAxes(const AxisLabels& kept, const AxisLabels& now);

// The axes of a run as a plot names them: their captions as they read, on one line, and the
// numbers at their ends.
struct AxisCaptions {
  std::string x;               // the caption under the x-axis, empty when it is hidden
  std::vector<std::string> y;  // the shown captions beside the curves, in the labels' order
  // The numbers at the x-axis's left and right ends, and at the y-axis's bottom and top, when
  // both labels of the axis show one.
  std::optional<std::pair<double, double>> x_ends;
  std::optional<std::pair<double, double>> y_ends;
};

// The axes that the labels draw. A vertical caption reads without its line breaks, and a
// caption spread out with a space between its letters ("T i m e") as the word it spells.
AxisCaptions CaptionsOfAxes(const AxisLabels& labels);

}  // namespace cgene
