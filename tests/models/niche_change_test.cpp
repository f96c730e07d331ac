#include "models/niche_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Markers;
using testing::Points;
using testing::RunFigure;

constexpr std::size_t kPointsPerCurve = 51;  // t = 0, 40, ..., 2000

// The frequencies of each curve; the curves follow one another in the data file.
std::vector<std::vector<double>> SplitCurves(const testing::FigureRun& run) {
  std::vector<std::vector<double>> curves;
  const auto points = Points(run);
  for (std::size_t p = 0; p < points.size(); ++p) {
    if (p % kPointsPerCurve == 0) curves.emplace_back();
    curves.back().push_back(points[p].second);
  }
  return curves;
}

// The last point before the curve first falls by more than rounding noise; the last point
// of all when it never falls.
std::size_t LastPointBeforeTheFall(const std::vector<double>& curve) {
  for (std::size_t p = 0; p + 1 < curve.size(); ++p) {
    if (curve[p + 1] < curve[p] - 1e-9) return p;
  }
  return curve.size() - 1;
}

TEST(NicheChangeTest, SetupShowsTheDisadvantagesBelowTheirMinimum) {
  const auto run = RunFigure("V 4-1", niche_change::kFigureV41);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(1).value, "2000");
  EXPECT_EQ(w.Row(2).value, "40");
  for (int row : {1, 2, 3}) EXPECT_TRUE(w.Row(row).HasIntegerMark()) << "row " << row;
  EXPECT_FALSE(w.Row(14).HasIntegerMark());
  EXPECT_EQ(w.Row(10).value, "-0.02");
  EXPECT_EQ(w.Row(11).value, "-0.03");
  EXPECT_EQ(w.Row(12).value, "-0.01");
  EXPECT_EQ(w.Row(12).min, "0");
  EXPECT_EQ(w.Row(14).name, "Inversion time (t)");
  EXPECT_TRUE(w.Row(15).name.empty());
  for (int row = 1; row <= kRowCount; ++row) EXPECT_FALSE(w.Row(row).locked) << "row " << row;
  EXPECT_EQ(w.Label(2).caption, " \r \r+\r=\rF\rr\re\rq\ru\re\rn\rc\ry\r \ro\rf\r \rA");
  EXPECT_EQ(w.Label(7).caption, " \r \ro\r=\rF\rr\re\rq\ru\re\rn\rc\ry\r \ro\rf\r \rB");
  EXPECT_EQ(w.Label(8).caption, " \r \rx\r=\rF\rr\re\rq\ru\re\rn\rc\ry\r \ro\rf\r \rC");
  for (int label : {2, 7, 8}) EXPECT_TRUE(w.Label(label).visible) << "label " << label;
  EXPECT_EQ(w.Label(6).caption, "2000");
}

TEST(NicheChangeTest, DefaultsRiseUntilTheInversionAndFallAfterIt) {
  const auto run = RunFigure("V 4-1", niche_change::kFigureV41);
  ASSERT_EQ(run.lines.size(), 3 * kPointsPerCurve);
  EXPECT_EQ(run.lines[0], "0 0.2");
  EXPECT_EQ(run.lines[25], "1000 0.966666666665248");
  EXPECT_EQ(run.lines[26], "1040 0.873921353986202");
  EXPECT_EQ(run.lines[50], "2000 7.38480595847272e-09");
  EXPECT_EQ(run.lines[51], "0 0.3");
  EXPECT_EQ(run.lines[101], "2000 1.4670916822417e-13");
  EXPECT_EQ(run.lines[102], "0 0.4");
  EXPECT_EQ(run.lines[152], "2000 9.67900227049302e-05");
  EXPECT_EQ(Markers(run.plot), std::string(kPointsPerCurve, '+') +
                                   std::string(kPointsPerCurve, 'o') +
                                   std::string(kPointsPerCurve, 'x'));

  for (const auto& curve : SplitCurves(run)) {
    for (std::size_t p = 1; p <= 25; ++p) EXPECT_GT(curve[p], curve[p - 1]) << "point " << p;
    for (std::size_t p = 26; p < curve.size(); ++p) {
      EXPECT_LT(curve[p], curve[p - 1]) << "point " << p;
    }
  }
  EXPECT_TRUE(run.messages.empty());
}

TEST(NicheChangeTest, TheNicheChangesAtTheFirstPlottedTimeNotBeforeTheInversion) {
  struct Case {
    const char* inversion_time;
    std::size_t peak;  // the last point before the generations with S'
  };
  const Case cases[] = {
      {"1010", 26},   // generations 1000 to 1039 still use S
      {"1040", 26},   // exactly at a plotted time
      {"1", 1},       // the first 40 generations use S
      {"99999", 50},  // beyond the run: S is never replaced
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("V 4-1", niche_change::kFigureV41, {{14, c.inversion_time}});
    for (const auto& curve : SplitCurves(run)) {
      EXPECT_EQ(LastPointBeforeTheFall(curve), c.peak) << "inversion " << c.inversion_time;
    }
  }
}

TEST(NicheChangeTest, WithoutCoefficientAfterTheInversionOnlyTheLossActs) {
  const auto curves =
      SplitCurves(RunFigure("V 4-1", niche_change::kFigureV41, {{10, "0"}, {11, "0"}, {12, "0"}}));
  const double per_point = std::pow(1 - 0.001, 40);
  for (const auto& curve : curves) {
    for (std::size_t p = 26; p < curve.size(); ++p) {
      EXPECT_NEAR(curve[p] / curve[p - 1], per_point, 1e-13) << "point " << p;
    }
  }
}

TEST(NicheChangeTest, AnUnchangedCoefficientShowsNoInversion) {
  const auto same =
      RunFigure("V 4-1", niche_change::kFigureV41, {{10, "0.03"}, {11, "0.01"}, {12, "0.015"}});
  const auto never = RunFigure("V 4-1", niche_change::kFigureV41, {{14, "99999"}});
  EXPECT_EQ(same.lines, never.lines);
}

TEST(NicheChangeTest, GeneAAloneFromTheEdgesOfItsRange) {
  // With one curve only gene A is drawn, with "+"; the rows of B and C are not used.
  const auto absent = RunFigure("V 4-1", niche_change::kFigureV41, {{3, "1"}, {4, "0"}});
  ASSERT_EQ(absent.lines.size(), kPointsPerCurve);
  EXPECT_EQ(Markers(absent.plot), std::string(kPointsPerCurve, '+'));
  for (const auto& [t, y] : Points(absent)) EXPECT_EQ(y, 0.0) << "at " << t;

  // A fixed gene loses a share U of its copies and sinks towards 1 - U/S, never above 1.
  const auto fixed =
      SplitCurves(RunFigure("V 4-1", niche_change::kFigureV41, {{3, "1"}, {4, "1"}}));
  ASSERT_EQ(fixed.size(), 1u);
  EXPECT_EQ(fixed[0][0], 1.0);
  EXPECT_LT(fixed[0][1], 1.0);
  EXPECT_GT(fixed[0][1], 1 - 0.001 / 0.03);
  for (double y : fixed[0]) EXPECT_LE(y, 1.0);
}

TEST(NicheChangeTest, StepBeyondTheRunDrawsTheStartOfEachCurve) {
  const auto run = RunFigure("V 4-1", niche_change::kFigureV41, {{1, "30"}});
  EXPECT_EQ(run.lines, (std::vector<std::string>{"0 0.2", "0 0.3", "0 0.4"}));
}

}  // namespace
}  // namespace cgene
