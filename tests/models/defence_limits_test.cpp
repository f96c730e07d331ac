#include "models/defence_limits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "run/run_stopped.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

TEST(DefenceLimitsTest, DefaultsDrawFourCurvesOf51CrossesFromY0) {
  struct Case {
    const char* figure;
    const FigureEntry& entry;
    const char* first_line;
  };
  const Case cases[] = {
      {"III 1-1", defence_limits::kFigureIII11, "0 0.1"},
      {"III 6-1", defence_limits::kFigureIII61, "0 0.2"},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure(c.figure, c.entry);
    ASSERT_EQ(run.lines.size(), 4u * 51u) << c.figure;
    for (int curve = 0; curve < 4; ++curve) {
      EXPECT_EQ(run.lines[curve * 51], c.first_line) << c.figure << " curve " << curve;
      EXPECT_EQ(Points(run)[curve * 51 + 50].first, 500) << c.figure;
    }
    // An "x" is two crossed lines per point.
    EXPECT_EQ(run.plot.Shapes().size(), 2u * 4u * 51u) << c.figure;
    EXPECT_TRUE(run.messages.empty()) << c.figure;
  }
}

TEST(DefenceLimitsTest, DefaultEndValues) {
  // Figure III 1-1 runs with its default U = 0.005 above the row's maximum; a larger S ends
  // higher. Figure III 6-1 rises while V < S and decays with V(4) = 0.05 > S.
  const auto iii11 = RunFigure("III 1-1", defence_limits::kFigureIII11);
  EXPECT_EQ(iii11.lines[50], "500 0.776393178440597");
  EXPECT_EQ(iii11.lines[203], "500 0.375587025727707");
  const auto iii61 = RunFigure("III 6-1", defence_limits::kFigureIII61);
  EXPECT_EQ(iii61.lines[50], "500 0.811878087936347");
  EXPECT_EQ(iii61.lines[203], "500 0.00120687571370952");
}

TEST(DefenceLimitsTest, EqualGainAndLossDecayByUAlone) {
  const auto points =
      Points(RunFigure("III 6-1", defence_limits::kFigureIII61, {{3, "1"}, {10, "0.04"}}));
  ASSERT_EQ(points.size(), 51u);
  for (std::size_t p = 0; p < points.size(); ++p) {
    const double expected = 0.2 * std::pow(1 - 0.001, 10.0 * static_cast<double>(p));
    EXPECT_NEAR(points[p].second, expected, 1e-14) << "point " << p;
  }
}

TEST(DefenceLimitsTest, WithoutLossTheGeneRisesTowardsOneAndStaysBelowIt) {
  const auto points = Points(RunFigure("III 1-1", defence_limits::kFigureIII11,
                                       {{1, "5000"}, {2, "100"}, {3, "1"}, {5, "0"}}));
  for (std::size_t p = 1; p < points.size(); ++p) {
    EXPECT_GE(points[p].second, points[p - 1].second) << "point " << p;
    EXPECT_LT(points[p].second, 1.0) << "point " << p;
  }
  EXPECT_GT(points.back().second, 0.99);
}

TEST(DefenceLimitsTest, NoGeneAtTheStartGivesFlatCurves) {
  const auto run = RunFigure("III 1-1", defence_limits::kFigureIII11, {{4, "0"}});
  ASSERT_EQ(run.lines.size(), 4u * 51u);
  for (const auto& [a, b] : Points(run)) EXPECT_EQ(b, 0.0) << "at " << a;
}

TEST(DefenceLimitsTest, CurveCountAndStepShapeThePoints) {
  struct Case {
    std::vector<Edit> edits;
    std::vector<std::string> first_lines;
    std::size_t lines;
  };
  const Case cases[] = {
      {{{3, "1"}}, {"0 0.1", "10 "}, 51},
      // A step beyond the run length: one point per curve, at x = 0.
      {{{1, "5"}, {2, "6"}}, {"0 0.1", "0 0.1"}, 4},
      {{{1, "25"}, {3, "2"}}, {"0 0.1", "10 "}, 6},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("III 1-1", defence_limits::kFigureIII11, c.edits);
    ASSERT_EQ(run.lines.size(), c.lines) << "first edit row " << c.edits.front().row;
    for (std::size_t l = 0; l < c.first_lines.size(); ++l) {
      EXPECT_TRUE(run.lines[l].starts_with(c.first_lines[l])) << run.lines[l];
    }
  }
}

TEST(DefenceLimitsTest, ALossAboveTheMaximumClampsANegativeFrequencyToZeroForGood) {
  // The default U = 0.005 with S(1) = 0 and V(1) = 0.999 makes the numerator negative for a
  // small Y: after three generations Y is below 0, the point clamps the model's Y to 0 and the
  // curve stays there. With four generations the sign has come back and Y stays above 0.
  const std::vector<Edit> base = {{3, "1"}, {6, "0"}, {10, "0.999"}};
  auto odd_edits = base;
  odd_edits.push_back({2, "3"});
  const auto odd = Points(RunFigure("III 1-1", defence_limits::kFigureIII11, odd_edits));
  EXPECT_EQ(odd[0].second, 0.1);
  for (std::size_t p = 1; p < odd.size(); ++p) EXPECT_EQ(odd[p].second, 0.0) << "point " << p;

  auto even_edits = base;
  even_edits.push_back({2, "4"});
  const auto even = Points(RunFigure("III 1-1", defence_limits::kFigureIII11, even_edits));
  EXPECT_GT(even[1].second, 0.0);
  EXPECT_GT(even[2].second, 0.0);
}

TEST(DefenceLimitsTest, AStepThatDoesNotAdvanceEndsTheRunWithAMessage) {
  // Typed into the sheet without leaving the box, so the step's minimum does not apply.
  const auto run = RunFigure("III 1-1", defence_limits::kFigureIII11, {{2, "0", false}});
  EXPECT_EQ(run.messages, std::vector<std::string>{kStalledStepMessage});
  EXPECT_EQ(run.plot.Shapes().size(), 2u);  // the first point only
}

}  // namespace
}  // namespace cgene
