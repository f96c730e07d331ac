/*
 * Runs figure III 2-1 with chosen row edits and compares its curves with exact end values,
 * closed-form growth or a constant line. Unlike a figure that interleaves its series, this one
 * writes each curve completely before the next, so curve k starts at line k times the points per
 * curve. Setting the curve count in row 3 to 1 lets several tests read the points as a single
 * series.
 */
#include "models/group_selection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "run/run_stopped.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

TEST(GroupSelectionTest, DefaultsSeparateTheCurvesAroundTheBalancePoint) {
  const auto run = RunFigure("III 2-1", group_selection::kFigureIII21);
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  for (int curve = 0; curve < 3; ++curve) EXPECT_EQ(run.lines[curve * 51], "0 0.5");
  // E(1) = 0.3 below S/(1 + S) = 1/3 rises, E(3) = 0.4 above it falls, E(2) = 0.3333 stays near.
  EXPECT_EQ(run.lines[50], "500 0.9980015992548");
  // Index 50 ends the first curve; 101 and 152 end the second and third, each 51 lines further on.
  EXPECT_EQ(run.lines[101], "500 0.487824822767276");
  EXPECT_EQ(run.lines[152], "500 5.9966415211295e-05");
  EXPECT_EQ(run.plot.Shapes().size(), 2u * 3u * 51u);
  EXPECT_TRUE(run.messages.empty());
}

TEST(GroupSelectionTest, WithoutMutationAndRemovalThePlainAdvantageActs) {
  const auto points = Points(RunFigure("III 2-1", group_selection::kFigureIII21,
                                       {{3, "1"}, {4, "0.1"}, {6, "0"}, {7, "0"}, {8, "0"}}));
  ASSERT_EQ(points.size(), 51u);
  for (std::size_t p = 0; p < points.size(); ++p) {
    // The ratio of the gene to its alternative is multiplied by 1.5 in each generation, and a
    // point spans 10 generations. From 0.1, one generation would give 0.15 / 1.05, about 0.143.
    const double growth = std::pow(1.5, 10.0 * static_cast<double>(p));
    const double expected = 0.1 * growth / (1 + 0.1 * (growth - 1));
    EXPECT_NEAR(points[p].second, expected, 1e-12) << "point " << p;
  }
}

TEST(GroupSelectionTest, RemovalAtTheBalancePointHoldsTheFrequency) {
  // S = 0.25 and E = S / (1 + S) = 0.2 cancel.
  const auto points = Points(RunFigure("III 2-1", group_selection::kFigureIII21,
                                       {{3, "1"}, {5, "0.25"}, {6, "0"}, {7, "0"}, {8, "0.2"}}));
  // The advantage and the removal multiply to 1.25 x (1 - 0.2) = 1, so the start of 0.5 persists
  // up to rounding.
  for (const auto& [a, b] : points) EXPECT_NEAR(b, 0.5, 1e-12) << "at " << a;
}

TEST(GroupSelectionTest, TheAggressiveFormArisesByMutationAlone) {
  const auto points = Points(
      RunFigure("III 2-1", group_selection::kFigureIII21, {{3, "1"}, {4, "0"}, {7, "0.001"}}));
  EXPECT_EQ(points[0].second, 0.0);
  EXPECT_GT(points[1].second, 0.0);
  EXPECT_GT(points[2].second, points[1].second);
}

TEST(GroupSelectionTest, CurveCountAndStepShapeThePoints) {
  struct Case {
    std::vector<Edit> edits;
    std::size_t lines;
  };
  // The last case plots times 0, 10 and 20 for each of two curves, since 30 would pass the run
  // length of 25.
  const Case cases[] = {
      {{{3, "1"}}, 51},
      // A step beyond the run length: one point per curve, at x = 0.
      {{{1, "5"}, {2, "6"}}, 3},
      {{{1, "25"}, {3, "2"}}, 6},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("III 2-1", group_selection::kFigureIII21, c.edits);
    EXPECT_EQ(run.lines.size(), c.lines) << "first edit row " << c.edits.front().row;
    EXPECT_EQ(run.lines.front(), "0 0.5");
  }
}

TEST(GroupSelectionTest, AStepThatDoesNotAdvanceEndsTheRunWithAMessage) {
  // Typed into the sheet without leaving the box, so the step's minimum does not apply.
  const auto run = RunFigure("III 2-1", group_selection::kFigureIII21, {{2, "0", false}});
  EXPECT_EQ(run.messages, std::vector<std::string>{kStalledStepMessage});
  // One plotted point consists of two shapes, so this count shows that drawing ended after time 0.
  EXPECT_EQ(run.plot.Shapes().size(), 2u);  // the first point only
}

}  // namespace
}  // namespace cgene
