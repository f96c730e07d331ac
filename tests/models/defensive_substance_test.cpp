/*
 * Runs figure III 3-1 through the harness, most often with a few rows edited, and checks the
 * window it leaves and the numbers it plots. The output interleaves two curves, so SplitCurves
 * first separates them into equally indexed series. Closed-form results then serve as the
 * yardstick where one exists: the equilibrium of a very long run, and plain geometric decay when
 * selection is off. The remaining cases rest on ordering, exact equality with a default run, or a
 * run shorter than one step.
 */
#include "models/defensive_substance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::RunFigure;

// Every time point plots the lower curve, then the upper one.
struct Curves {
  std::vector<double> lower, upper;
};

Curves SplitCurves(const testing::FigureRun& run) {
  auto s = testing::InterleavedSeries(run, 2);
  // The two series are moved out of the local s, so the order here fixes which one is called
  // lower: even output lines go to lower, odd lines to upper.
  return {std::move(s[0]), std::move(s[1])};
}

TEST(DefensiveSubstanceTest, SetupLocksTheCurveCountAndSetsTheRunLength) {
  const auto run = RunFigure("III 3-1", defensive_substance::kFigureIII31);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(1).value, "2500");
  EXPECT_EQ(w.Row(2).value, "50");
  EXPECT_EQ(w.Row(3).value, "2");
  EXPECT_TRUE(w.Row(3).locked);
  for (int row : {1, 2, 3}) EXPECT_TRUE(w.Row(row).HasIntegerMark()) << "row " << row;
  EXPECT_EQ(w.Row(9).name, "U of sup. curve");
  EXPECT_EQ(w.Row(9).value, "0.0001");
  EXPECT_TRUE(w.Row(10).name.empty());
  EXPECT_EQ(w.Label(6).caption, "2500");
  EXPECT_EQ(w.Label(2).caption, " \r \r \rF\rr\re\rq\ru\re\rn\rc\ry\r \ro\rf\r \rC");
  for (int label = 7; label <= 12; ++label) EXPECT_FALSE(w.Label(label).visible) << label;
}

TEST(DefensiveSubstanceTest, DefaultsLowerCurveFallsAndUpperCurveRises) {
  const auto run = RunFigure("III 3-1", defensive_substance::kFigureIII31);
  ASSERT_EQ(run.lines.size(), 2u * 51u);
  EXPECT_EQ(run.lines[0], "0 0.7");
  EXPECT_EQ(run.lines[1], "0 0.8");
  EXPECT_EQ(run.lines[2], "50 0.681968725765953");
  EXPECT_EQ(run.lines[3], "50 0.839239698495514");
  EXPECT_EQ(run.lines[100], "2500 0.553068421302427");
  EXPECT_EQ(run.lines[101], "2500 0.980384194810998");
  const Curves c = SplitCurves(run);
  for (std::size_t p = 1; p < c.lower.size(); ++p) {
    EXPECT_LT(c.lower[p], c.lower[p - 1]) << "point " << p;
    EXPECT_GT(c.upper[p], c.upper[p - 1]) << "point " << p;
  }
  EXPECT_TRUE(run.messages.empty());
}

TEST(DefensiveSubstanceTest, CurvesSettleWhereSelectionBalancesTheLoss) {
  // Lower: S (1 - C)^2 / 2 = U. Upper: S (1 - C/2)(1 - C) = U, with S = 0.01 and U = 0.0001.
  const Curves c = SplitCurves(
      RunFigure("III 3-1", defensive_substance::kFigureIII31, {{1, "99999"}, {2, "1000"}}));
  // The lower curve loses 0.001 per generation, so (1 - C)^2 = 2 x 0.001 / 0.01 = 0.2 and C is
  // about 0.553.
  EXPECT_NEAR(c.lower.back(), 1 - std::sqrt(0.2), 1e-12);
  // With a loss of 0.0001 the balance becomes C^2 - 3C + 1.98 = 0. The smaller root, about 0.980,
  // is taken because the other, about 2.02, cannot be a frequency.
  EXPECT_NEAR(c.upper.back(), (3 - std::sqrt(1.08)) / 2, 1e-12);
}

TEST(DefensiveSubstanceTest, WithoutSelectionBothCurvesDecayGeometrically) {
  const Curves c =
      SplitCurves(RunFigure("III 3-1", defensive_substance::kFigureIII31, {{6, "0"}, {7, "0"}}));
  for (std::size_t p = 0; p < c.lower.size(); ++p) {
    const double generations = 50.0 * static_cast<double>(p);
    EXPECT_NEAR(c.lower[p], 0.7 * std::pow(1 - 0.001, generations), 1e-14) << "point " << p;
    EXPECT_NEAR(c.upper[p], 0.8 * std::pow(1 - 0.0001, generations), 1e-14) << "point " << p;
  }
}

TEST(DefensiveSubstanceTest, WithoutLossTheLowerCurveSlowsAsItsExposureVanishes) {
  const Curves c = SplitCurves(
      RunFigure("III 3-1", defensive_substance::kFigureIII31, {{5, "0.7"}, {8, "0"}, {9, "0"}}));
  for (std::size_t p = 1; p < c.lower.size(); ++p) {
    EXPECT_GT(c.lower[p], c.lower[p - 1]) << "point " << p;
    // From the same start the upper curve, never exposed less than half, stays ahead.
    EXPECT_GT(c.upper[p], c.lower[p]) << "point " << p;
    EXPECT_LT(c.upper[p], 1.0) << "point " << p;
  }
  // Compares the gain over the last interval, from point 49 to 50, with the gain over the first.
  EXPECT_LT(c.lower.back() - c.lower[49], c.lower[1] - c.lower[0]);
}

TEST(DefensiveSubstanceTest, EachCurveStartsFromItsOwnRow) {
  // A curve without the gene stays at 0 and leaves the other one alone.
  const Curves c = SplitCurves(RunFigure("III 3-1", defensive_substance::kFigureIII31, {{4, "0"}}));
  const Curves defaults = SplitCurves(RunFigure("III 3-1", defensive_substance::kFigureIII31));
  for (std::size_t p = 0; p < c.lower.size(); ++p) EXPECT_EQ(c.lower[p], 0.0) << "point " << p;
  EXPECT_EQ(c.upper, defaults.upper);
}

TEST(DefensiveSubstanceTest, StepBeyondTheRunDrawsTheStartOnly) {
  const auto run = RunFigure("III 3-1", defensive_substance::kFigureIII31, {{1, "40"}});
  EXPECT_EQ(run.lines, (std::vector<std::string>{"0 0.7", "0 0.8"}));
}

}  // namespace
}  // namespace cgene
