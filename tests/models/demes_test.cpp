#include "models/demes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "run/run_stopped.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Points;
using testing::RunFigure;

// Hands out the given draws in order and counts them; running past the end fails the test.
class ScriptedDraws {
 public:
  explicit ScriptedDraws(std::vector<float> draws) : draws_(std::move(draws)) {}
  demes::UniformDraw Source() {
    return [this] {
      EXPECT_LT(used_, draws_.size()) << "more draws than scripted";
      return used_ < draws_.size() ? draws_[used_++] : 0.0f;
    };
  }
  std::size_t Used() const { return used_; }

 private:
  std::vector<float> draws_;
  std::size_t used_ = 0;
};

demes::Parameters Neutral(std::int16_t demes, std::int16_t deme_size) {
  return {.disadvantage_c = 0,
          .rate_g = 0,
          .mean_life_c = 1,
          .g0 = 0.5,
          .demes = demes,
          .deme_size = deme_size,
          .generations = 10};
}

demes::Population Starting(double c0) {
  demes::Population p;
  p.c[0] = c0;
  p.g[0] = 0.5;
  return p;
}

TEST(DemesTest, SetupMarksTheCountsAndKeepsC0AFraction) {
  const auto run = RunFigure("II 3-4", demes::kFigureII34, {{3, "0.2"}, {8, "2.5"}, {9, "7.5"}});
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(3).value, "0.2");
  EXPECT_FALSE(w.Row(3).HasIntegerMark());
  EXPECT_EQ(w.Row(8).value, "3");  // halves round upwards on leaving the box
  EXPECT_EQ(w.Row(9).value, "8");
  EXPECT_TRUE(w.Row(8).HasIntegerMark());
  EXPECT_TRUE(w.Row(9).HasIntegerMark());
  EXPECT_TRUE(w.Row(4).locked);
  EXPECT_EQ(w.Row(7).name, "ML of C individuals");
  EXPECT_EQ(w.Label(2).caption, " \r \r+\r=\rF\rr\re\rq\ru\re\rn\rc\ry\r \ro\rf\r \rC");
  EXPECT_EQ(w.Label(7).caption, " \r \r \r \r \r0\r=\rM\rL\r \rv\ra\rl\ru\re");
  EXPECT_TRUE(w.Label(2).visible);
  EXPECT_TRUE(w.Label(7).visible);
}

TEST(DemesTest, AFixedSeedRepeatsTheRunExactly) {
  const auto first = RunFigure("II 3-4", demes::kFigureII34, {}, 7);
  const auto second = RunFigure("II 3-4", demes::kFigureII34, {}, 7);
  EXPECT_EQ(first.seed, 7u);
  EXPECT_EQ(first.lines, second.lines);
  EXPECT_NE(first.lines, RunFigure("II 3-4", demes::kFigureII34, {}, 8).lines);
  EXPECT_TRUE(first.messages.empty());
}

TEST(DemesTest, EachStepPlotsTheFrequencyOfCThenTheMlValue) {
  const auto run = RunFigure("II 3-4", demes::kFigureII34, {}, 7);
  ASSERT_EQ(run.lines.size(), 102u);
  EXPECT_EQ(run.lines[0], "0 0.2");
  EXPECT_EQ(run.lines[1], "0 0.94");
  const auto points = Points(run);
  for (std::size_t p = 0; p < points.size(); p += 2) {
    const double c = points[p].second;
    EXPECT_EQ(points[p].first, 5.0 * static_cast<double>(p)) << "point " << p;
    EXPECT_EQ(points[p + 1].first, points[p].first) << "point " << p;
    EXPECT_NEAR(points[p + 1].second, 1 - 0.3 * c, 1e-14) << "point " << p;
    EXPECT_GT(c, 0.1) << "point " << p;
    EXPECT_LT(c, 0.4) << "point " << p;
  }
  // The drawing alternates a "+" (two lines) and an "o" (a circle).
  const auto& shapes = run.plot.Shapes();
  ASSERT_EQ(shapes.size(), 51u * 3u);
  for (std::size_t s = 0; s < shapes.size(); s += 3) {
    EXPECT_EQ(shapes[s].kind, Shape::Kind::kLine);
    EXPECT_EQ(shapes[s + 1].kind, Shape::Kind::kLine);
    EXPECT_EQ(shapes[s + 2].kind, Shape::Kind::kCircle);
  }
}

TEST(DemesTest, AStepDrawsEveryIndividualOnceAgainstCAs32Bits) {
  // Two demes of two: a draw equal to C(0) as a 32-bit float does not count, one just below
  // does. Deme 1 holds one carrier, deme 2 two; rescaled to the mean 0.3 they are 0.2 and 0.4.
  const float c0 = 0.3f;
  ScriptedDraws draws({c0, 0.1f, std::nextafter(c0, 0.0f), 0.1f});
  demes::Population p = Starting(0.3);
  demes::AdvanceStep(p, Neutral(2, 2), draws.Source());
  EXPECT_EQ(draws.Used(), 4u);
  EXPECT_DOUBLE_EQ(p.c[1], 0.2);
  EXPECT_DOUBLE_EQ(p.c[2], 0.4);
  EXPECT_DOUBLE_EQ(p.c[0], 0.3);
}

TEST(DemesTest, EdgesOfTheDrawAndTheRescaling) {
  struct Case {
    const char* what;
    double c0;
    demes::Parameters parameters;
    std::vector<float> draws;
    std::vector<double> demes_after;  // C[1..D] after selection
    double c0_after;
  };
  const demes::Parameters senescent{.disadvantage_c = 0.0001,
                                    .rate_g = 0.1,
                                    .mean_life_c = 0.7,
                                    .g0 = 0.5,
                                    .demes = 2,
                                    .deme_size = 2,
                                    .generations = 10};
  const Case cases[] = {
      // No draw succeeds: the sum is 0, so is the factor, and C is lost for good.
      {"no carrier", 0.001, senescent, {0.5f, 0.6f, 0.7f, 0.8f}, {0, 0}, 0},
      // All draws succeed once C is 1: the demes stay 1 through the selection.
      {"all carriers", 1, senescent, {0.5f, 0.6f, 0.7f, 0.999f}, {1, 1}, 1},
      // One deme of one individual out of four carries C and receives D x C(0).
      {"single carrier deme", 0.2, Neutral(4, 1), {0.9f, 0.1f, 0.9f, 0.9f}, {0, 0.8, 0, 0}, 0.2},
  };
  for (const Case& c : cases) {
    ScriptedDraws draws(c.draws);
    demes::Population p = Starting(c.c0);
    demes::AdvanceStep(p, c.parameters, draws.Source());
    for (std::size_t d = 0; d < c.demes_after.size(); ++d) {
      EXPECT_DOUBLE_EQ(p.c[d + 1], c.demes_after[d]) << c.what << " deme " << d + 1;
    }
    EXPECT_DOUBLE_EQ(p.c[0], c.c0_after) << c.what;
  }
}

TEST(DemesTest, DemesWeighEquallyWithoutGOrWithoutSenescence) {
  demes::Parameters no_g{.disadvantage_c = 0.01,
                         .rate_g = 0,
                         .mean_life_c = 0.5,
                         .g0 = 0.5,
                         .demes = 3,
                         .deme_size = 2,
                         .generations = 10};
  demes::Parameters no_senescence = no_g;
  no_senescence.rate_g = 0.1;
  no_senescence.mean_life_c = 1;
  for (const demes::Parameters& parameters : {no_g, no_senescence}) {
    ScriptedDraws draws({0.1f, 0.1f, 0.1f, 0.9f, 0.9f, 0.9f});
    demes::Population p = Starting(0.5);
    demes::AdvanceStep(p, parameters, draws.Source());
    for (int d = 1; d <= 3; ++d) EXPECT_DOUBLE_EQ(p.w[d], 1.0 / 3) << "deme " << d;
    // Every deme loses C at the plain rate SC, so the mean falls below 0.5.
    EXPECT_LT(p.c[0], 0.5);
  }
}

TEST(DemesTest, SenescentDemesGainGFasterAndPullCUp) {
  ScriptedDraws draws({0.1f, 0.1f, 0.9f, 0.9f});
  demes::Population p = Starting(0.5);
  demes::Parameters parameters = Neutral(2, 2);
  parameters.rate_g = 0.1;
  parameters.mean_life_c = 0.7;
  demes::AdvanceStep(p, parameters, draws.Source());
  EXPECT_GT(p.w[1], p.w[2]);
  EXPECT_GT(p.c[0], 0.5);
}

TEST(DemesTest, ADemeOfMeanLifeZeroStopsTheRunAsADivisionByZero) {
  // Four demes of one with C(0) = 0.5 and V = 0.5: a single carrier deme receives 2, whose
  // mean life 1 - 0.5 x 2 is exactly 0.
  ScriptedDraws draws({0.1f, 0.9f, 0.9f, 0.9f});
  demes::Population p = Starting(0.5);
  demes::Parameters parameters = Neutral(4, 1);
  parameters.rate_g = 0.1;
  parameters.mean_life_c = 0.5;
  try {
    demes::AdvanceStep(p, parameters, draws.Source());
    FAIL() << "no stop";
  } catch (const RunStopped& stop) {
    EXPECT_STREQ(stop.what(), kDivisionByZeroMessage);
  }
}

TEST(DemesTest, ADivisionByZeroEndsTheRunKeepingThePointsBeforeIt) {
  // The same demes in a whole run: with this seed a step soon draws a single carrier deme.
  const auto run = RunFigure("II 3-4", demes::kFigureII34,
                             {{3, "0.5"}, {6, "0.1"}, {7, "0.5"}, {8, "4"}, {9, "1"}}, 3);
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0], kDivisionByZeroMessage);
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_LT(run.lines.size(), 102u);
  EXPECT_EQ(run.lines.size() % 2, 0u);  // both points of every step before the fault
  EXPECT_EQ(run.lines[0], "0 0.5");
}

}  // namespace
}  // namespace cgene
