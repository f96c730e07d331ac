#include "workbench/family_axes.h"

#include <utility>

#include "run/plot_frame.h"

namespace cgene {
namespace {

using Ends = std::optional<std::pair<double, double>>;

std::optional<AxisSpan> SpanOf(const AxisLabels& labels, const Ends& ends, int low_label,
                               int high_label) {
  if (!ends || !(ends->first < ends->second)) return std::nullopt;
  const auto caption = [&labels](int n) { return labels[static_cast<std::size_t>(n - 1)].caption; };
  return AxisSpan{ends->first, ends->second, caption(low_label), caption(high_label)};
}

// The span that holds both.
AxisSpan Holding(const AxisSpan& one, const AxisSpan& other) {
  AxisSpan both = one;
  if (other.low < both.low) {
    both.low = other.low;
    both.low_text = other.low_text;
  }
  if (other.high > both.high) {
    both.high = other.high;
    both.high_text = other.high_text;
  }
  return both;
}

std::optional<AxisSpan> SpanHoldingAll(const std::vector<const AxisLabels*>& runs,
                                       std::optional<AxisSpan> (*span_of)(const AxisLabels&)) {
  std::optional<AxisSpan> all;
  for (const AxisLabels* labels : runs) {
    const std::optional<AxisSpan> span = span_of(*labels);
    if (!span) return std::nullopt;
    all = all ? Holding(*all, *span) : *span;
  }
  return all;
}

// A shape's own place: a line's middle, a circle's centre, a text's corner. Every shape of a
// marker has the marker's point there, so that a marker moves whole by moving its shapes.
std::pair<double, double> PlaceOf(const Shape& shape) {
  if (shape.kind != Shape::Kind::kLine) return {shape.x1, shape.y1};
  return {(double{shape.x1} + shape.x2) / 2, (double{shape.y1} + shape.y2) / 2};
}

void MoveBy(Shape& shape, double dx, double dy) {
  const auto moved = [](float at, double by) { return static_cast<float>(at + by); };
  shape.x1 = moved(shape.x1, dx);
  shape.y1 = moved(shape.y1, dy);
  if (shape.kind == Shape::Kind::kLine) {
    shape.x2 = moved(shape.x2, dx);
    shape.y2 = moved(shape.y2, dy);
  }
}

}  // namespace

double OnFamilySpan(double unit, const AxisSpan& run, const AxisSpan& family) {
  const double value = run.low + (run.high - run.low) * unit;
  return (value - family.low) / (family.high - family.low);
}

std::optional<AxisSpan> XSpanOf(const AxisLabels& labels) {
  return SpanOf(labels, CaptionsOfAxes(labels).x_ends, kXLeftLabel, kXRightLabel);
}

std::optional<AxisSpan> YSpanOf(const AxisLabels& labels) {
  return SpanOf(labels, CaptionsOfAxes(labels).y_ends, kYBottomLabel, kYTopLabel);
}

FamilyAxes FamilyAxesOf(const std::vector<const AxisLabels*>& runs) {
  return {SpanHoldingAll(runs, XSpanOf), SpanHoldingAll(runs, YSpanOf)};
}

void MoveOntoFamilyAxes(DisplayList& plot, const AxisLabels& labels, const FamilyAxes& family) {
  const std::optional<AxisSpan> x = family.x ? XSpanOf(labels) : std::nullopt;
  const std::optional<AxisSpan> y = family.y ? YSpanOf(labels) : std::nullopt;
  const bool move_x = x && (x->low != family.x->low || x->high != family.x->high);
  const bool move_y = y && (y->low != family.y->low || y->high != family.y->high);
  if (!move_x && !move_y) return;
  const double width = plot.Width();
  const double height = plot.Height();
  for (Shape& shape : plot.ShapesToMove()) {
    const auto [px, py] = PlaceOf(shape);
    const double dx = move_x ? PlotX(width, OnFamilySpan(UnitX(width, px), *x, *family.x)) - px : 0;
    const double dy =
        move_y ? PlotY(height, OnFamilySpan(UnitY(height, py), *y, *family.y)) - py : 0;
    MoveBy(shape, dx, dy);
  }
}

AxisLabels LabelsOfFamilyAxes(AxisLabels labels, const FamilyAxes& family) {
  const auto show = [&labels](int n, const std::string& text) {
    labels[static_cast<std::size_t>(n - 1)].caption = text;
  };
  if (family.x) {
    show(kXLeftLabel, family.x->low_text);
    show(kXRightLabel, family.x->high_text);
  }
  if (family.y) {
    show(kYBottomLabel, family.y->low_text);
    show(kYTopLabel, family.y->high_text);
  }
  return labels;
}

}  // namespace cgene
