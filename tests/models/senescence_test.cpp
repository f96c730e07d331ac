/*
 * Checks the data files of figures II 3-1 and II 3-3 against a plain recurrence in ReferenceLines,
 * digit for digit, then tests setup, markers, end values and limiting cases. II 3-1 writes a
 * frequency line and a mean-life line per plotted time, II 3-3 one block of frequency lines per
 * curve. FrequencyLines and CurveLines undo these two layouts so that the figures can be compared
 * line by line.
 */
#include "models/senescence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Markers;
using testing::Points;
using testing::RunFigure;

// Filled by position in the tests, so the field order matters. The decay figure passes a benefit
// of 0 and a single F of 0, which leaves only the disadvantage acting.
struct Parameters {
  double y0, disadvantage, v, benefit;
  std::vector<double> f;  // one per curve
  bool with_mean_life;    // the "o" series of the decay figure
};

// The data file of the recurrence written out plainly, numbers as printf's "%.15g" writes them.
std::vector<std::string> ReferenceLines(float n, float step, const Parameters& p) {
  std::vector<std::string> lines;
  const auto add = [&lines](double a, double b) {
    char line[80];
    std::snprintf(line, sizeof line, "%.15g %.15g", a, b);
    lines.emplace_back(line);
  };
  for (double f : p.f) {
    double y = p.y0;
    // The end is included when the step divides n: 500 by 10 gives 51 times. With n = 3000 and
    // step 7 the last one is 2996.
    for (float t = 0; t <= n; t = t + step) {
      const double a = static_cast<double>(n) * (static_cast<double>(t) / static_cast<double>(n));
      add(a, y);
      // With y = 0.5 and v = 0.7 this is 1 - 0.5 * 0.3 = 0.85, the second line of the decay
      // figure.
      if (p.with_mean_life) add(a, 1 - y * (1 - p.v));
      for (long g = std::lrint(step); g > 0; --g) {
        const double m = 1 - y * (1 - p.v);
        // Both m and s depend on y, so they are renewed each generation; v must not be 0. For f =
        // 0.25, benefit 0.1, v = 0.7 and y = 0.1 the gain is 0.0107 and the cost 0.001 / 0.97 =
        // 0.00103, so s is about 0.0097 and y rises.
        const double s = f * p.benefit * (1 / p.v - 1) - p.disadvantage / m;
        y = y * (1 + s) / (1 + y * s);
      }
    }
  }
  return lines;
}

TEST(SenescenceTest, SetupsOfBothFigures) {
  const auto decay = RunFigure("II 3-1", senescence::kFigureII31);
  EXPECT_EQ(decay.window.Row(3).value, "1");
  EXPECT_TRUE(decay.window.Row(3).locked);
  EXPECT_TRUE(decay.window.Row(3).HasIntegerMark());
  EXPECT_EQ(decay.window.Row(5).name, "S");
  EXPECT_TRUE(decay.window.Row(7).name.empty());
  EXPECT_EQ(decay.window.Label(2).caption, " \r \r+\r=\rF\rr\re\rq\ru\re\rn\rc\ry\r \ro\rf\r \rC");
  EXPECT_EQ(decay.window.Label(7).caption, " \r \r \r \r \r0\r=\rM\rL\r \rv\ra\rl\ru\re");
  EXPECT_TRUE(decay.window.Label(7).visible);

  const auto steadiness = RunFigure("II 3-3", senescence::kFigureII33);
  EXPECT_FALSE(steadiness.window.Row(3).locked);
  EXPECT_EQ(steadiness.window.Row(5).name, "S'");
  EXPECT_EQ(steadiness.window.Row(11).name, "F for curve 4");
  EXPECT_EQ(steadiness.window.Row(11).value, "0");
  EXPECT_TRUE(steadiness.window.Row(12).name.empty());
  // Each character is followed by a carriage return, so offset 6 is the fourth character. The
  // title begins there; in the decay caption the marker sign pushes it to offset 8.
  EXPECT_EQ(steadiness.window.Label(2).caption.substr(6, 5), "F\rr\re");  // the common title
  EXPECT_FALSE(steadiness.window.Label(7).visible);
}

TEST(SenescenceTest, DataFilesMatchTheRecurrenceToTheLastDigit) {
  EXPECT_EQ(RunFigure("II 3-1", senescence::kFigureII31).lines,
            ReferenceLines(500, 10, {0.5, 0.001, 0.7, 0, {0}, true}));
  EXPECT_EQ(RunFigure("II 3-3", senescence::kFigureII33).lines,
            ReferenceLines(500, 10, {0.1, 0.001, 0.7, 0.1, {0.25, 0.125, 0.05, 0}, false}));
  EXPECT_EQ(RunFigure("II 3-1", senescence::kFigureII31,
                      {{1, "3000"}, {2, "7"}, {4, "0.9"}, {5, "0.5"}, {6, "0.5"}})
                .lines,
            ReferenceLines(3000, 7, {0.9, 0.5, 0.5, 0, {0}, true}));
  EXPECT_EQ(RunFigure("II 3-3", senescence::kFigureII33,
                      {{3, "2"}, {5, "0.5"}, {6, "0.5"}, {7, "0.5"}, {8, "1"}, {9, "0.9"}})
                .lines,
            ReferenceLines(500, 10, {0.1, 0.5, 0.5, 0.5, {1, 0.9}, false}));
}

TEST(SenescenceTest, DecayFigureDrawsTheFrequencyThenTheMeanLife) {
  const auto run = RunFigure("II 3-1", senescence::kFigureII31);
  std::string expected;
  for (int p = 0; p < 51; ++p) expected += "+o";
  EXPECT_EQ(Markers(run.plot), expected);
  const auto points = Points(run);
  EXPECT_EQ(run.lines[0], "0 0.5");
  EXPECT_EQ(run.lines[1], "0 0.85");
  EXPECT_NEAR(points[100].second, 0.36, 0.005);  // C decays
  EXPECT_NEAR(points[101].second, 0.89, 0.005);  // and the mean life rises towards 1
  EXPECT_TRUE(run.messages.empty());
}

TEST(SenescenceTest, SteadinessFigureRisesWithTheCoefficientOfRelationship) {
  const auto run = RunFigure("II 3-3", senescence::kFigureII33);
  EXPECT_EQ(Markers(run.plot), std::string(4 * 51, '+'));
  const auto points = Points(run);
  // Starting from 0.1, the curves with F = 0.25, 0.125 and 0.05 end higher, while F = 0 ends lower
  // because nothing offsets the disadvantage.
  const double ends[] = {0.93, 0.48, 0.16, 0.06};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(points[k * 51].second, 0.1) << "curve " << k + 1;
    EXPECT_NEAR(points[k * 51 + 50].second, ends[k], 0.005) << "curve " << k + 1;
  }
  // Fewer curves read only their own rows of F.
  EXPECT_EQ(RunFigure("II 3-3", senescence::kFigureII33, {{3, "2"}}).lines.size(), 102u);
}

// The lines of every other point, starting with the first: the "+" series of the decay figure.
std::vector<std::string> FrequencyLines(const std::vector<std::string>& lines) {
  std::vector<std::string> frequency;
  for (std::size_t p = 0; p < lines.size(); p += 2) frequency.push_back(lines[p]);
  return frequency;
}

// Here k counts from 0. The slice needs one line per time and 51 times per curve, so it fits II
// 3-3 and the output of FrequencyLines but not the raw decay lines.
std::vector<std::string> CurveLines(const std::vector<std::string>& lines, int k) {
  return {lines.begin() + k * 51, lines.begin() + (k + 1) * 51};
}

// Y(0) of the decay figure is set to 0.1, where the other figure starts; with its own default of
// 0.5 the lines would differ from the first one on.
TEST(SenescenceTest, WithoutBenefitBothFiguresFollowTheSameDecay) {
  // A curve with F = 0 decays as the decay figure does with S' as its disadvantage.
  const auto decay = RunFigure("II 3-1", senescence::kFigureII31, {{4, "0.1"}});
  const auto steadiness = RunFigure("II 3-3", senescence::kFigureII33);
  EXPECT_EQ(CurveLines(steadiness.lines, 3), FrequencyLines(decay.lines));

  // V(C) = 1: the benefit term is 0 whatever F, and the mean life stays 1.
  const auto decay_v1 = RunFigure("II 3-1", senescence::kFigureII31, {{4, "0.1"}, {6, "1"}});
  const auto steadiness_v1 = RunFigure("II 3-3", senescence::kFigureII33, {{6, "1"}});
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(CurveLines(steadiness_v1.lines, k), FrequencyLines(decay_v1.lines))
        << "curve " << k + 1;
  }
  const auto points = Points(decay_v1);
  for (std::size_t p = 1; p < points.size(); p += 2) EXPECT_EQ(points[p].second, 1) << p;
  EXPECT_LT(points[points.size() - 2].second, 0.1);  // while C decays
}

TEST(SenescenceTest, DecayWithoutDisadvantageDrawsTwoFlatRows) {
  const auto points = Points(RunFigure("II 3-1", senescence::kFigureII31, {{5, "0"}}));
  ASSERT_EQ(points.size(), 102u);
  for (std::size_t p = 0; p < points.size(); p += 2) {
    // S = 0 makes the selection term 0, and y * 1 / 1 returns y unchanged, so exact equality can
    // be asked for at each time.
    EXPECT_EQ(points[p].second, 0.5) << "line " << p;
    EXPECT_EQ(points[p + 1].second, 0.85) << "line " << p;
  }
}

}  // namespace
}  // namespace cgene
