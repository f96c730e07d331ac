#include "models/spread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

// The data file of the recurrence written out plainly, numbers as printf's "%.15g" writes them.
std::vector<std::string> ReferenceLines(float n, float step, const std::vector<double>& s,
                                        const std::vector<double>& u, const std::vector<double>& v,
                                        double y0) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double y = y0;
    const double a = ((1 + s[i]) - u[i]) - v[i];
    for (float t = 0; t <= n; t = t + step) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      if (y > 1) y = 1;
      if (!(y >= 0)) y = 0;
      char line[80];
      std::snprintf(line, sizeof line, "%.15g %.15g", static_cast<double>(n) * x, y + 0.0);
      lines.emplace_back(line);
      for (long g = std::lrint(step); g > 0; --g) y = (y * a + v[i]) / (y * s[i] + 1);
    }
  }
  return lines;
}

TEST(SpreadTest, DataFilesMatchTheRecurrenceToTheLastDigit) {
  const std::vector<double> none(5, 0.0);
  EXPECT_EQ(RunFigure("I 2-1", spread::kFigureI21).lines,
            ReferenceLines(500, 10, {0.025, 0.0125, 0.01, 0.008333, 0.003333}, none, none, 0.05));
  EXPECT_EQ(RunFigure("I 2-2", spread::kFigureI22).lines,
            ReferenceLines(500, 10, {0.01, 0.02, 0.005}, {0.001, 0.012, 0.01}, none, 0.3));
  EXPECT_EQ(RunFigure("I 2-3", spread::kFigureI23).lines,
            ReferenceLines(500, 10, {0.03, 0.01, 0.005}, {0.003, 0.001, 0.0005},
                           {0.00003, 0.00001, 0.000005}, 0.3));
  // After edits: a long run with an odd step, and the factor A = 0 of S = -0.999, U = 0.001.
  EXPECT_EQ(RunFigure("I 2-1", spread::kFigureI21, {{1, "99999"}, {2, "7"}, {3, "2"}}).lines,
            ReferenceLines(99999, 7, {0.025, 0.0125}, none, none, 0.05));
  EXPECT_EQ(RunFigure("I 2-2", spread::kFigureI22, {{5, "-0.999"}, {3, "1"}}).lines,
            ReferenceLines(500, 10, {-0.999}, {0.001}, none, 0.3));
}

TEST(SpreadTest, FigureI21DefaultsDrawFiveRisingCurvesOf51Points) {
  const auto run = RunFigure("I 2-1", spread::kFigureI21);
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
    const auto run = RunFigure("I 2-1", spread::kFigureI21, c.edits);
    EXPECT_EQ(run.lines.size(), c.lines) << "first edit row " << c.edits.front().row;
  }
}

TEST(SpreadTest, NoAdvantageDrawsAFlatLine) {
  const auto run = RunFigure("I 2-1", spread::kFigureI21, {{3, "1"}, {5, "0"}});
  for (const auto& [a, b] : Points(run)) EXPECT_EQ(b, 0.05) << "at " << a;
}

TEST(SpreadTest, FigureI22UsesDefaultsAboveTheirMaximum) {
  const auto run = RunFigure("I 2-2", spread::kFigureI22);
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  EXPECT_EQ(run.lines[51], "0 0.3");
  // Curve 2 decays with U = 0.012 against S = 0.02, so it rises more slowly than curve 1.
  const auto points = Points(run);
  EXPECT_LT(points[101].second, points[50].second);
}

TEST(SpreadTest, FigureI22NegativeFactorSwitchesSignEachGeneration) {
  // S = -0.999 with U = 0.012 gives A = -0.011: with an odd step Y is negative at the second
  // point, drawn and stored as 0, and the curve stays at 0.
  const auto odd = Points(RunFigure("I 2-2", spread::kFigureI22, {{6, "-0.999"}, {2, "3"}}));
  const std::size_t per_curve = 167;  // t = 0, 3, ..., 498
  EXPECT_EQ(odd[per_curve].second, 0.3);
  for (std::size_t p = per_curve + 1; p < 2 * per_curve; ++p) EXPECT_EQ(odd[p].second, 0.0);
  // With an even step Y is positive at the plotted points until it underflows to 0.
  const auto even = Points(RunFigure("I 2-2", spread::kFigureI22, {{6, "-0.999"}, {2, "4"}}));
  EXPECT_GT(even[127].second, 0.0);
  EXPECT_GT(even[130].second, 0.0);
}

TEST(SpreadTest, FigureI23HasThreeCurvesFromY0) {
  const auto run = RunFigure("I 2-3", spread::kFigureI23);
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  for (int curve = 0; curve < 3; ++curve) EXPECT_EQ(run.lines[curve * 51], "0 0.3");
}

}  // namespace
}  // namespace cgene
