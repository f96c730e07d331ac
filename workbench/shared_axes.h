// Whether a kept run may lie beneath a later one: both must be drawn on axes that mean the
// same. What an axis means is said by its caption (the vertical captions of the curves and the
// caption under the x-axis); the labels at the axes' ends show scale numbers, which may differ
// between runs on the same axes (figures II 5-1 A, B and C).
#pragma once

#include <array>

#include "sheet/window_state.h"

namespace cgene {

using AxisLabels = std::array<AxisLabel, kAxisLabelCount>;

// The numbers of the labels that name an axis rather than show a number on it.
inline constexpr std::array<int, 4> kAxisCaptionLabels = {2, 5, 7, 8};

// True when the shown captions of both runs' axes are the same, the blanks about them and the
// line breaks of a vertical caption aside; a hidden caption counts as none.
bool ShareAxes(const AxisLabels& kept, const AxisLabels& now);

}  // namespace cgene
