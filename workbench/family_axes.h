// The axes of a family of runs drawn over each other. A run spreads its curves over the whole
// plot area, from the number at one end of an axis to the number at the other (labels 4 and 6
// for x, 3 and 1 for y); where the runs set those numbers differently (a sweep of the number
// of generations, of a scale), each run is drawn at its true place on axes that hold them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/display_list.h"
#include "workbench/shared_axes.h"

namespace cgene {

// The numbers at the two ends of an axis, low < high, with the labels' texts that show them.
struct AxisSpan {
  double low = 0;
  double high = 0;
  std::string low_text;
  std::string high_text;
  bool operator==(const AxisSpan&) const = default;
};

// The ends of the x and the y axis of a run's labels, each when both its labels show a number
// and the low one is below the high one.
std::optional<AxisSpan> XSpanOf(const AxisLabels& labels);
std::optional<AxisSpan> YSpanOf(const AxisLabels& labels);

// The axes of a family: on each axis, the span from the lowest low end to the highest high
// end of the runs', when every run has one; none where some run has none, and the runs stay
// as they are drawn on that axis.
struct FamilyAxes {
  std::optional<AxisSpan> x;
  std::optional<AxisSpan> y;
  bool operator==(const FamilyAxes&) const = default;
};

FamilyAxes FamilyAxesOf(const std::vector<const AxisLabels*>& runs);

// Where a place at `unit` (0 to 1) across a run's span stands across the family's.
double OnFamilySpan(double unit, const AxisSpan& run, const AxisSpan& family);

// Moves the shapes of a run drawn on the axes of `labels` to where its points stand on the
// family's axes, each marker whole and at its own size. A run whose axes are the family's is
// left as it is, to the last bit.
void MoveOntoFamilyAxes(DisplayList& plot, const AxisLabels& labels, const FamilyAxes& family);

// The labels with the numbers of the family's axes' ends in place of their own.
AxisLabels LabelsOfFamilyAxes(AxisLabels labels, const FamilyAxes& family);

}  // namespace cgene
