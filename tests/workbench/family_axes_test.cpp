// A family of runs drawn on axes that hold them all: the axes found from the runs' labels, each
// run's markers moved to their true places at their own size, and a sweep that keeps the axes
// drawn as its runs drew themselves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "run/display_list.h"
#include "run/plot_frame.h"
#include "workbench/family_axes.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep.h"

namespace cgene {
namespace {

const int kI21 = *FindFigure("I 2-1");

SweepResult SweepKept(const SweepPlan& plan) {
  SweepSettings settings;
  settings.jobs = 2;
  settings.seed = 11;
  settings.drawing = Drawing::kKept;
  auto result = RunSweep(plan, settings);
  if (const auto* why = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *why;
    return {};
  }
  return std::get<SweepResult>(std::move(result));
}

SweepRun Alone(const SweepPlan& plan, std::size_t k) {
  SweepSettings settings;
  settings.seed = 11;
  settings.drawing = Drawing::kKept;
  return RunOfSweep(plan, k, settings);
}

// A shape's own place: a line's middle, a circle's centre.
std::pair<double, double> PlaceOf(const Shape& shape) {
  if (shape.kind != Shape::Kind::kLine) return {shape.x1, shape.y1};
  return {(double{shape.x1} + shape.x2) / 2, (double{shape.y1} + shape.y2) / 2};
}

AxisLabels SheetLabels(int figure) {
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  return sheet.labels;
}

// A sweep of the run length of I 2-1 (250 to 1000): one x-axis from 0 to 1000, each marker at
// its point's true x there (the data file's x over 1000 of the width), the y's as drawn, and
// the label at the axis's end showing 1000.
TEST(FamilyAxesTest, ASweepOfTheRunLengthDrawsEachRunToItsOwnEndOnOneAxis) {
  const SweepPlan plan{kI21, {}, {{1, {"250", "500", "750", "1000"}}}};
  const SweepResult sweep = SweepKept(plan);
  ASSERT_EQ(sweep.runs.size(), 4u);
  EXPECT_EQ(sweep.axes.x, (AxisSpan{0, 1000, "0", "1000"}));
  EXPECT_EQ(sweep.axes.y, (AxisSpan{0, 1, "0", "1"}));
  const AxisLabels shown = LabelsOfFamilyAxes(SheetLabels(kI21), sweep.axes);
  EXPECT_EQ(shown[kXRightLabel - 1].caption, "1000");
  EXPECT_EQ(shown[kXLeftLabel - 1].caption, "0");

  for (std::size_t k = 0; k < sweep.runs.size(); ++k) {
    const DisplayList& plot = sweep.runs[k].plot;
    const SweepRun alone = Alone(plan, k);
    ASSERT_EQ(plot.Markers().size(), alone.plot.Markers().size()) << "run " << k + 1;
    ASSERT_FALSE(plot.Markers().empty());
    double last_x = 0;
    for (std::size_t m = 0; m < plot.Markers().size(); ++m) {
      const KeptMarker& marker = plot.Markers()[m];
      const auto [x, y] = PlaceOf(plot.Shapes()[marker.first_shape]);
      const auto [alone_x, alone_y] = PlaceOf(alone.plot.Shapes()[marker.first_shape]);
      ASSERT_NEAR(x, plot.Width() * marker.a / 1000, 0.01) << "run " << k + 1 << " marker " << m;
      ASSERT_EQ(y, alone_y) << "run " << k + 1 << " marker " << m;
      last_x = std::max(last_x, x);
    }
    // Each run ends at its own length: a quarter of the width for 250 generations.
    EXPECT_NEAR(last_x, plot.Width() * (k + 1) / 4, 0.01) << "run " << k + 1;
  }
}

// A drawing as its shapes' exact numbers, to compare two drawings bit for bit.
std::vector<float> NumbersOf(const DisplayList& plot) {
  std::vector<float> numbers;
  for (const Shape& shape : plot.Shapes()) {
    numbers.insert(numbers.end(), {shape.x1, shape.y1, shape.x2, shape.y2});
  }
  return numbers;
}

// A sweep whose runs keep the sheet's axes (of the advantage S) is drawn as its runs drew
// themselves, under the sheet's own labels.
TEST(FamilyAxesTest, ASweepThatKeepsTheAxesIsDrawnAsItsRunsDrewThemselves) {
  const SweepPlan plan{kI21, {}, {{5, {"0.01", "0.03", "0.05"}}}};
  const SweepResult sweep = SweepKept(plan);
  for (std::size_t k = 0; k < sweep.runs.size(); ++k) {
    EXPECT_EQ(NumbersOf(sweep.runs[k].plot), NumbersOf(Alone(plan, k).plot)) << "run " << k + 1;
  }
  EXPECT_EQ(LabelsOfFamilyAxes(SheetLabels(kI21), sweep.axes), SheetLabels(kI21));
}

AxisLabels Ends(const std::string& left, const std::string& right, const std::string& bottom,
                const std::string& top) {
  AxisLabels labels;
  labels[kXLeftLabel - 1].caption = left;
  labels[kXRightLabel - 1].caption = right;
  labels[kYBottomLabel - 1].caption = bottom;
  labels[kYTopLabel - 1].caption = top;
  return labels;
}

TEST(FamilyAxesTest, TheFamilysAxesHoldEveryRunsWhenEveryRunShowsNumbers) {
  AxisLabels hidden = Ends("0", "500", "0", "1");
  hidden[kXRightLabel - 1].visible = false;
  const struct {
    const char* what;
    std::vector<AxisLabels> runs;
    std::optional<AxisSpan> x, y;
  } cases[] = {
      {"the same axes",
       {Ends("0", "500", "0", "1"), Ends("0", "500", "0", "1")},
       AxisSpan{0, 500, "0", "500"},
       AxisSpan{0, 1, "0", "1"}},
      {"the lowest low end and the highest high end, as their labels show them",
       {Ends("10", "500", "0", "1"), Ends("-5", "300", ".5", "2.50")},
       AxisSpan{-5, 500, "-5", "500"},
       AxisSpan{0, 2.5, "0", "2.50"}},
      {"an end that is not a number",
       {Ends("0", "500", "0", "1"), Ends("0", "VM*2", "0", "1")},
       std::nullopt,
       AxisSpan{0, 1, "0", "1"}},
      {"an axis that runs backwards",
       {Ends("0", "500", "1", "0")},
       AxisSpan{0, 500, "0", "500"},
       std::nullopt},
      {"an end hidden",
       {Ends("0", "500", "0", "1"), hidden},
       std::nullopt,
       AxisSpan{0, 1, "0", "1"}},
      {"no runs", {}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<const AxisLabels*> runs;
    for (const AxisLabels& run : c.runs) runs.push_back(&run);
    const FamilyAxes axes = FamilyAxesOf(runs);
    EXPECT_EQ(axes.x, c.x) << c.what;
    EXPECT_EQ(axes.y, c.y) << c.what;
  }
}

// A "+" and an "o" at the middle of a run's axes (x 0 to 100, y 0 to 1) stand a quarter of
// the way along the family's (x 0 to 200, y 0 to 2), each at its own size.
TEST(FamilyAxesTest, AMarkerMovesWholeToItsPointOnTheFamilysAxes) {
  DisplayList plot(1000, 800);
  const auto px = static_cast<float>(PlotX(1000, 0.5));
  const auto py = static_cast<float>(PlotY(800, 0.5));
  plot.Line(px - 40, py, px + 40, py);
  plot.Line(px, py - 40, px, py + 40);
  plot.Circle(px, py, 20);
  const AxisLabels run = Ends("0", "100", "0", "1");
  const AxisLabels wider = Ends("0", "200", "0", "2");
  MoveOntoFamilyAxes(plot, run, FamilyAxesOf({&run, &wider}));

  const auto x = static_cast<float>(PlotX(1000, 0.25));
  const auto y = static_cast<float>(PlotY(800, 0.25));
  ASSERT_EQ(plot.Shapes().size(), 3u);
  const Shape& across = plot.Shapes()[0];
  const Shape& up = plot.Shapes()[1];
  const Shape& circle = plot.Shapes()[2];
  EXPECT_FLOAT_EQ(across.x1, x - 40);
  EXPECT_FLOAT_EQ(across.x2, x + 40);
  EXPECT_FLOAT_EQ(across.y1, y);
  EXPECT_FLOAT_EQ(up.y1, y - 40);
  EXPECT_FLOAT_EQ(up.y2, y + 40);
  EXPECT_FLOAT_EQ(circle.x1, x);
  EXPECT_FLOAT_EQ(circle.y1, y);
  EXPECT_FLOAT_EQ(circle.x2, 20);
}

}  // namespace
}  // namespace cgene
