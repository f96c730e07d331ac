#include "models/mean_life_speed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

// The data file of the recurrence written out plainly, numbers as printf's "%.15g" writes them.
std::vector<std::string> ReferenceLines(float n, float step, double s, double y0,
                                        const std::vector<double>& mean_lives) {
  double smallest = 1000000;
  for (double ml : mean_lives) smallest = std::fmin(smallest, ml);
  std::vector<std::string> lines;
  for (double ml : mean_lives) {
    double y = y0;
    const float limit = static_cast<float>(n / smallest);
    for (float t = 0; t <= limit; t = t + step) {
      if (t * ml > n) break;
      const double x = static_cast<double>(t / n) * ml;
      char line[80];
      std::snprintf(line, sizeof line, "%.15g %.15g", static_cast<double>(n) * x, y);
      lines.emplace_back(line);
      for (long g = std::lrint(step); g > 0; --g) y = (1 + s) * y / (y * s + 1);
    }
  }
  return lines;
}

// The lines of each curve: every curve starts again at time 0.
std::vector<std::vector<std::string>> Curves(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> curves;
  for (const std::string& line : lines) {
    if (line.starts_with("0 ")) curves.emplace_back();
    curves.back().push_back(line);
  }
  return curves;
}

TEST(MeanLifeSpeedTest, SetupRenamesRowOneAndKeepsTheDefaultOfSAboveItsMaximum) {
  const auto run = RunFigure("II 2-1", mean_life_speed::kFigureII21);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(1).name, "Number of time units");
  EXPECT_EQ(w.Row(5).value, "0.01");
  EXPECT_EQ(w.Row(5).max, "0.001");
  EXPECT_EQ(w.Row(10).name, "ML of curve 5");
  EXPECT_TRUE(w.Row(11).name.empty());
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(w.Row(r).HasIntegerMark()) << "row " << r;
  EXPECT_FALSE(w.Row(4).HasIntegerMark());
  EXPECT_EQ(w.Label(5).caption, "Time");
  EXPECT_TRUE(w.Label(5).visible);
  EXPECT_EQ(w.Label(6).caption, "500");
  EXPECT_TRUE(run.messages.empty());
}

TEST(MeanLifeSpeedTest, DefaultCurvesEndAtTheLastStepWithinTheRun) {
  const auto curves = Curves(RunFigure("II 2-1", mean_life_speed::kFigureII21).lines);
  struct Expected {
    std::size_t points;
    double end_time;  // N x x of the last point: t x ML
  };
  const Expected expected[] = {{126, 500}, {63, 496}, {51, 500}, {42, 492}, {17, 480}};
  ASSERT_EQ(curves.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(curves[k].size(), expected[k].points) << "curve " << k + 1;
    EXPECT_EQ(curves[k].front(), "0 0.05") << "curve " << k + 1;
    const double end = std::stod(curves[k].back());
    EXPECT_NEAR(end, expected[k].end_time, 1e-4) << "curve " << k + 1;
  }
  // The species of the shortest mean life has spread furthest by the end of the run.
  const double first_end = std::stod(curves[0].back().substr(curves[0].back().find(' ')));
  const double last_end = std::stod(curves[4].back().substr(curves[4].back().find(' ')));
  EXPECT_GT(first_end, last_end);
}

TEST(MeanLifeSpeedTest, DataFilesMatchTheRecurrenceToTheLastDigit) {
  EXPECT_EQ(RunFigure("II 2-1", mean_life_speed::kFigureII21).lines,
            ReferenceLines(500, 10, 0.01, 0.05, {0.4, 0.8, 1, 1.2, 3}));
  // Leaving the box of S brings its default within the maximum; a step that divides no
  // curve's time evenly, and a long run.
  EXPECT_EQ(RunFigure("II 2-1", mean_life_speed::kFigureII21,
                      {{5, "0.01"}, {1, "99999"}, {2, "7"}, {3, "3"}, {6, "0.1"}, {7, "7.3"}})
                .lines,
            ReferenceLines(99999, 7, 0.001, 0.05, {0.1, 7.3, 1}));
}

TEST(MeanLifeSpeedTest, ACurveOfMeanLifeTenEndsJustPastTheRunByTheRoundedTimeFraction) {
  // t / N is rounded to 32 bits before it is multiplied by ML: float(0.1) x 10 = 1.0000000149.
  const auto run = RunFigure("II 2-1", mean_life_speed::kFigureII21, {{3, "1"}, {6, "10"}});
  ASSERT_EQ(run.lines.size(), 6u);  // t = 0, 10, ..., 50
  EXPECT_EQ(run.lines.back(), "500.000007450581 0.0796638969411756");
}

TEST(MeanLifeSpeedTest, ShapesOfSingleCurves) {
  struct Case {
    std::vector<Edit> edits;
    std::size_t points;
  };
  const Case cases[] = {
      {{{3, "1"}, {6, "2"}}, 26},            // only row 6 is read: t = 0 .. 250
      {{{3, "1"}, {6, "0.1"}}, 501},         // t = 0 .. 5000
      {{{3, "1"}, {6, "3"}, {2, "7"}}, 24},  // t = 0 .. 161, short of the end
      {{{1, "2"}, {3, "1"}, {6, "3"}}, 1},   // only the starting point lies within the run
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto run = RunFigure("II 2-1", mean_life_speed::kFigureII21, cases[i].edits);
    EXPECT_EQ(run.lines.size(), cases[i].points) << "case " << i;
  }
}

TEST(MeanLifeSpeedTest, NoAdvantageDrawsFlatRows) {
  const auto run = RunFigure("II 2-1", mean_life_speed::kFigureII21, {{5, "0"}});
  ASSERT_EQ(run.lines.size(), 299u);
  for (const auto& [a, b] : Points(run)) EXPECT_EQ(b, 0.05) << "at " << a;
}

}  // namespace
}  // namespace cgene
