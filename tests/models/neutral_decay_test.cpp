#include "models/neutral_decay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

struct Curve {
  double u;
  double v;
};

// The data file of the closed form written out plainly, numbers as printf's "%.15g" writes
// them; row 1 holds N as typed, so field a is N times x.
std::vector<std::string> ReferenceLines(float n, float step, double y0,
                                        const std::vector<Curve>& curves) {
  std::vector<std::string> lines;
  for (const Curve& c : curves) {
    const double a = (1 - c.u) - c.v;
    for (float t = 0; t <= n; t = t + step) {
      const double at = std::pow(a, static_cast<double>(t));
      double y = ((1 - at) * c.v) / (1 - a) + at * y0;
      const double x = static_cast<double>(t) / static_cast<double>(n);
      if (y > 1) y = 1;
      char line[80];
      std::snprintf(line, sizeof line, "%.15g %.15g", static_cast<double>(n) * x, y);
      lines.emplace_back(line);
    }
  }
  return lines;
}

const std::vector<Curve> kDefaultCurves = {
    {0.0001, 0.00001}, {0.00005, 0.000005}, {0.00001, 0.000001}};

TEST(NeutralDecayTest, DataFilesMatchTheClosedFormToTheLastDigit) {
  EXPECT_EQ(RunFigure("I 2-4", neutral_decay::kFigureI24).lines,
            ReferenceLines(50000, 1000, 1, kDefaultCurves));
  // A step that does not divide N, an edited Y(0), and one-way mutation in both directions.
  const std::vector<Edit> edits = {{1, "99999"}, {2, "333"}, {4, "0.5"}, {5, "0"}, {9, "0"}};
  EXPECT_EQ(RunFigure("I 2-4", neutral_decay::kFigureI24, edits).lines,
            ReferenceLines(99999, 333, 0.5, {{0, 0.00001}, {0.00005, 0}, {0.00001, 0.000001}}));
}

TEST(NeutralDecayTest, ClosedFormAgreesWithTheRecurrenceStepByStep) {
  // Y <- A Y + V, one generation at a time, reaches the points the closed form jumps to.
  const auto points = Points(RunFigure("I 2-4", neutral_decay::kFigureI24));
  ASSERT_EQ(points.size(), 3u * 51u);
  for (std::size_t curve = 0; curve < 3; ++curve) {
    const Curve& c = kDefaultCurves[curve];
    double y = 1;
    for (int t = 0; t <= 50000; ++t) {
      if (t % 1000 == 0) {
        const auto& [a, b] = points[curve * 51 + static_cast<std::size_t>(t / 1000)];
        EXPECT_EQ(a, t);
        EXPECT_NEAR(b, y, 1e-9) << "curve " << curve + 1 << " t=" << t;
      }
      y = ((1 - c.u) - c.v) * y + c.v;
    }
  }
}

TEST(NeutralDecayTest, DefaultsFallFromTheTopTowardsOneEleventh) {
  const auto run = RunFigure("I 2-4", neutral_decay::kFigureI24);
  EXPECT_EQ(run.window.Label(6).caption, "50000");
  EXPECT_TRUE(run.messages.empty());
  const auto points = Points(run);
  for (std::size_t curve = 0; curve < 3; ++curve) EXPECT_EQ(run.lines[curve * 51], "0 1");
  // The balance V / (U + V) is 1/11 for every pair; curve 1 is close to it at the end, curve 3
  // still far above it.
  EXPECT_NEAR(points[50].second, 1.0 / 11, 0.005);
  EXPECT_GT(points[152].second, 0.5);
}

TEST(NeutralDecayTest, NoMutationEitherWayDrawsAFlatLineAtY0) {
  // With 1 - A = 0 the geometric sum takes its limit t: no 0/0, the run ends normally. Rates
  // too small to move 1 - U - V off 1 meet the same limit, Y0 + t V.
  struct Case {
    std::vector<Edit> edits;
    double y0;
    double v;
  };
  const Case cases[] = {
      {{{3, "1"}, {4, "0.3"}, {5, "0"}, {8, "0"}}, 0.3, 0},
      {{{3, "1"}, {5, "0"}, {8, "0"}}, 1, 0},  // the default Y(0) of 1 stays at the top
      {{{3, "1"}, {4, "0.3"}, {5, "1e-17"}, {8, "0"}}, 0.3, 0},
      {{{3, "1"}, {4, "0.3"}, {5, "0"}, {8, "1e-17"}}, 0.3, 1e-17},
  };
  for (const Case& c : cases) {
    const std::string label = "U=" + c.edits[2].text + " V=" + c.edits.back().text;
    const auto run = RunFigure("I 2-4", neutral_decay::kFigureI24, c.edits);
    EXPECT_TRUE(run.messages.empty()) << label;
    ASSERT_EQ(run.lines.size(), 51u) << label;
    for (std::size_t p = 0; p < 51; ++p) {
      const double t = 1000.0 * static_cast<double>(p);
      char expected[80];
      std::snprintf(expected, sizeof expected, "%.15g %.15g", t, c.y0 + t * c.v);
      EXPECT_EQ(run.lines[p], expected) << label;
    }
  }
}

TEST(NeutralDecayTest, OneWayMutationRisesOrFalls) {
  const auto rising =
      Points(RunFigure("I 2-4", neutral_decay::kFigureI24, {{3, "1"}, {4, "0.5"}, {5, "0"}}));
  const auto falling =
      Points(RunFigure("I 2-4", neutral_decay::kFigureI24, {{3, "1"}, {4, "0.5"}, {8, "0"}}));
  ASSERT_EQ(rising.size(), 51u);
  ASSERT_EQ(falling.size(), 51u);
  for (std::size_t p = 1; p < 51; ++p) {
    EXPECT_GT(rising[p].second, rising[p - 1].second);
    // Without back-mutation the curve is the decay (1 - U)^t Y0 alone.
    const double decay = std::pow(1 - 0.0001, falling[p].first) * 0.5;
    EXPECT_NEAR(falling[p].second, decay, decay * 1e-14) << "t=" << falling[p].first;
  }
  EXPECT_GT(rising.back().second, 0.69);
}

}  // namespace
}  // namespace cgene
