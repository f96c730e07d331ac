#include "models/spread.h"

#include <gtest/gtest.h>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

TEST(SpreadTest, FigureI21DefaultsDrawFiveRisingCurvesOf51Points) {
  const auto run = RunFigure(0, spread::kFigureI21);
  ASSERT_EQ(run.lines.size(), 5u * 51u);
  EXPECT_EQ(run.lines.front(), "0 0.05");
  EXPECT_EQ(run.window.Label(6).caption, "500");
  const auto points = Points(run);
  for (int curve = 0; curve < 5; ++curve) {
    EXPECT_EQ(points[curve * 51].second, 0.05) << "curve " << curve;
    EXPECT_EQ(points[curve * 51 + 50].first, 500) << "curve " << curve;
  }
  // The curve of S = 0.025 rises fastest: it ends highest.
  for (int curve = 1; curve < 5; ++curve) {
    EXPECT_GT(points[50].second, points[curve * 51 + 50].second);
  }
  EXPECT_TRUE(run.messages.empty());
}

TEST(SpreadTest, CurveCountAndStepShapeThePoints) {
  struct Case {
    std::vector<Edit> edits;
    std::size_t lines;
  };
  const Case cases[] = {
      {{{3, "1"}}, 51},            // only the first curve
      {{{1, "25"}, {3, "1"}}, 3},  // t = 0, 10, 20
      {{{3, "3"}}, 3 * 51},        // three curves
      {{{1, "99999"}, {2, "1000"}, {3, "1"}}, 100},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure(0, spread::kFigureI21, c.edits);
    EXPECT_EQ(run.lines.size(), c.lines) << "first edit row " << c.edits.front().row;
  }
}

TEST(SpreadTest, NoAdvantageDrawsAFlatLine) {
  const auto run = RunFigure(0, spread::kFigureI21, {{3, "1"}, {5, "0"}});
  for (const auto& [a, b] : Points(run)) EXPECT_EQ(b, 0.05) << "at " << a;
}

TEST(SpreadTest, FigureI22UsesDefaultsAboveTheirMaximum) {
  const auto run = RunFigure(1, spread::kFigureI22);
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  EXPECT_EQ(run.lines[51], "0 0.3");
  // Curve 2 decays with U = 0.012 against S = 0.02, so it rises more slowly than curve 1.
  const auto points = Points(run);
  EXPECT_LT(points[101].second, points[50].second);
}

TEST(SpreadTest, FigureI22NegativeFactorSwitchesSignEachGeneration) {
  // S = -0.999 with U = 0.012 gives A = -0.011: with an odd step Y is negative at the second
  // point, drawn and stored as 0, and the curve stays at 0.
  const auto odd = Points(RunFigure(1, spread::kFigureI22, {{6, "-0.999"}, {2, "3"}}));
  const std::size_t per_curve = 167;  // t = 0, 3, ..., 498
  EXPECT_EQ(odd[per_curve].second, 0.3);
  for (std::size_t p = per_curve + 1; p < 2 * per_curve; ++p) EXPECT_EQ(odd[p].second, 0.0);
  // With an even step Y is positive at the plotted points until it underflows to 0.
  const auto even = Points(RunFigure(1, spread::kFigureI22, {{6, "-0.999"}, {2, "4"}}));
  EXPECT_GT(even[127].second, 0.0);
  EXPECT_GT(even[130].second, 0.0);
}

TEST(SpreadTest, FigureI23HasThreeCurvesFromY0) {
  const auto run = RunFigure(2, spread::kFigureI23);
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  for (int curve = 0; curve < 3; ++curve) EXPECT_EQ(run.lines[curve * 51], "0 0.3");
}

}  // namespace
}  // namespace cgene
