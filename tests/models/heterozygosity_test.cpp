/*
 * Checks figure I 3-1 against an independent copy of its recurrence, requiring equal text to the
 * fifteenth significant digit. ReferenceLines repeats the stepping in 32 bits and the frequencies
 * in 64 bits, curve after curve, and the tests pass it the parameters matching their row edits.
 * Because the comparison is exact, the grouping of operations in the reference matters as much as
 * the formula. Other tests cover the shape of the default curves, the plotted symbols and the
 * locked rows.
 */
#include "models/heterozygosity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Points;
using testing::RunFigure;

struct Curve {
  // Read by the non-recessive branch alone; for a recessive curve its value has no influence on
  // the result.
  double s;
  double s_homozygote;
  bool recessive;
};

// The data file of the recurrence written out plainly, numbers as printf's "%.15g" writes them.
std::vector<std::string> ReferenceLines(float n, float step, double y0, double u, double v,
                                        const std::vector<Curve>& curves) {
  // The grouping fixes the rounding: subtracting u + v instead could change the last printed
  // digit.
  const double a = (1 - u) - v;
  std::vector<std::string> lines;
  for (const Curve& c : curves) {
    double y = y0;
    // t accumulates in 32 bits, so a step that is not exactly representable would drift here just
    // as repeated float addition does.
    for (float t = 0; t <= n; t = t + step) {
      // Dividing by n and multiplying back below may not return t exactly, so the round trip stays
      // in place to reproduce the printed digits.
      const double x = static_cast<double>(t) / static_cast<double>(n);
      char line[80];
      std::snprintf(line, sizeof line, "%.15g %.15g", static_cast<double>(n) * x, y);
      lines.emplace_back(line);
      // The point is written before the generations are advanced, so the first line of each curve
      // shows y0 itself.
      for (long g = std::lrint(step); g > 0; --g) {
        const double sq = y * y;
        const double sp = c.s_homozygote;
        // For the default recessive curve at y = 0.1, a is 0.999899 and the next value is
        // (0.1009899 + 0.000001) / 1.001, about 0.10089. The other branch's denominator is 1 + 4s
        // y (1 - y) + sp y^2, multiplied out.
        y = c.recessive ? ((y * sp + a) * y + v) / (sq * sp + 1)
                        : (((2 * c.s + a) + (sp - 2 * c.s) * y) * y + v) /
                              (sq * (sp - 4 * c.s) + (4 * c.s * y + 1));
      }
    }
  }
  return lines;
}

const std::vector<Curve> kDefaultCurves = {
    {0.1, 0.1, true}, {0.01, 0.02, false}, {0.005, 0.005, false}};

TEST(HeterozygosityTest, DataFilesMatchTheRecurrenceToTheLastDigit) {
  EXPECT_EQ(RunFigure("I 3-1", heterozygosity::kFigureI31).lines,
            ReferenceLines(500, 10, 0.1, 0.0001, 0.000001, kDefaultCurves));
  // Edited common rates and advantages, an odd step over a long run.
  EXPECT_EQ(RunFigure("I 3-1", heterozygosity::kFigureI31,
                      {{1, "20000"},
                       {2, "7"},
                       {4, "0.9"},
                       {5, "0.001"},
                       {6, "0.001"},
                       {9, "0.3"},
                       {10, "0.999"},
                       {12, "0"}})
                .lines,
            ReferenceLines(20000, 7, 0.9, 0.001, 0.001,
                           {{0.1, 0.999, true}, {0.01, 0.02, false}, {0.3, 0, false}}));
}

TEST(HeterozygosityTest, DefaultsRiseFastestForTheRecessiveCurve) {
  const auto run = RunFigure("I 3-1", heterozygosity::kFigureI31);
  EXPECT_TRUE(run.messages.empty());
  const auto points = Points(run);
  ASSERT_EQ(points.size(), 3u * 51u);
  for (std::size_t curve = 0; curve < 3; ++curve) EXPECT_EQ(run.lines[curve * 51], "0 0.1");
  // Curve 1 passes 0.99 before t = 200 and stays just below 1, where decay balances it.
  EXPECT_GT(points[19].second, 0.99);
  // Points lie 10 generations apart, so p = 20 is t = 200.
  for (std::size_t p = 20; p < 51; ++p) {
    EXPECT_GT(points[p].second, 0.998);
    EXPECT_LT(points[p].second, 1);
  }
  EXPECT_NEAR(points[101].second, 0.84, 0.01);
  EXPECT_NEAR(points[152].second, 0.54, 0.01);
}

TEST(HeterozygosityTest, FirstCurveIsDrawnWithCirclesTheOthersWithCrosses) {
  const auto run = RunFigure("I 3-1", heterozygosity::kFigureI31);
  const auto& shapes = run.plot.Shapes();
  const auto circles = std::count_if(shapes.begin(), shapes.end(),
                                     [](const Shape& s) { return s.kind == Shape::Kind::kCircle; });
  const auto lines = std::count_if(shapes.begin(), shapes.end(),
                                   [](const Shape& s) { return s.kind == Shape::Kind::kLine; });
  EXPECT_EQ(circles, 51);
  EXPECT_EQ(lines, 2 * 51 * 2);
  ASSERT_EQ(shapes.size(), 51u * 5u);
  EXPECT_EQ(shapes.front().kind, Shape::Kind::kCircle);
  EXPECT_EQ(shapes[50].kind, Shape::Kind::kCircle);
  // Shape 51 opens the second curve, which pins the switch of symbol to the curve boundary. Each
  // cross takes two lines, hence 51 + 204 = 255 shapes in total.
  EXPECT_EQ(shapes[51].kind, Shape::Kind::kLine);
}

TEST(HeterozygosityTest, RecessiveCurveWithoutAdvantageFollowsMutationOnly) {
  // S' = 0 leaves Y <- A Y + V; the heterozygote advantage of a recessive curve has no effect.
  const auto run =
      RunFigure("I 3-1", heterozygosity::kFigureI31, {{10, "0"}, {7, "0.5"}, {2, "2"}});
  ASSERT_EQ(run.lines.size(), 3u * 251u);
  const double a = (1 - 0.0001) - 0.000001;
  double y = 0.1;
  for (std::size_t p = 0; p <= 250; ++p) {
    char expected[80];
    std::snprintf(expected, sizeof expected, "%zu %.15g", 2 * p, y);
    ASSERT_EQ(run.lines[p], expected);
    for (int g = 0; g < 2; ++g) y = a * y + 0.000001;
  }
}

TEST(HeterozygosityTest, CurveCountAndRecessivenessAreLocked) {
  const auto run = RunFigure("I 3-1", heterozygosity::kFigureI31, {{3, "1"}, {13, "0"}, {14, "1"}});
  for (const int row : {3, 13, 14, 15}) {
    EXPECT_TRUE(run.window.Row(row).locked) << "row " << row;
    EXPECT_EQ(run.window.Row(row).min, "-") << "row " << row;
  }
  for (int row = 4; row <= 12; ++row) EXPECT_FALSE(run.window.Row(row).locked) << "row " << row;
  // The typed 0 is ignored and the value stays 1; the equal output below shows that the edits of
  // rows 3 and 14 have no effect either.
  EXPECT_EQ(run.window.Row(13).value, "1");
  EXPECT_EQ(run.lines, RunFigure("I 3-1", heterozygosity::kFigureI31).lines);
}

}  // namespace
}  // namespace cgene
