/*
 * Tests a model of two species, a and b, each split into a favoured kind and a primed kind, whose
 * four frequencies advance one time unit at a time. Most tests run the whole figure through the
 * harness with edited input rows, then inspect the window, the messages or the data lines.
 * ReferenceLines computes the same recurrence independently, so the figure's output can be
 * compared with it as text. The last two tests call AdvanceTimeUnit directly, which updates the
 * frequencies in place.
 */
#include "models/two_lifespans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

constexpr const char* kSumMessage = "ERROR: the sum of frequencies is <> 1!";

// The fields follow input rows 3 to 12 in order, so the positional initialisers below read like
// the sheet: both favoured kinds come before both primed ones.
struct Start {
  double ml_b, sa, sb, si, ua, ub, a, b, a_primed, b_primed;
};

// The data file of the recurrence written out plainly, numbers as printf's "%.15g" writes them.
std::vector<std::string> ReferenceLines(float n, float step, const Start& p) {
  double a = p.a, ap = p.a_primed, b = p.b, bp = p.b_primed;
  const double inv = 1 / p.ml_b;
  std::vector<std::string> lines;
  // The end point is included: n = 500 with step 10 gives 51 time points, hence 153 lines.
  for (float t = 0; t <= n; t = t + step) {
    // Dividing by n here and multiplying back when printing can change the last digits, which
    // matters because the lines are compared as text.
    const double x = static_cast<double>(t) / static_cast<double>(n);
    // The curves are cumulative, so the gaps between them are the bands; B' is what remains up to
    // 1.
    for (double y : {a, a + ap, (a + ap) + b}) {
      char line[80];
      std::snprintf(line, sizeof line, "%.15g %.15g", static_cast<double>(n) * x, y);
      lines.emplace_back(line);
    }
    for (long u = std::lrint(step); u > 0; --u) {
      // While the four frequencies sum to 1, d equals the sum of the four numerators below, so
      // dividing by it keeps that sum at 1.
      const double d = (a * p.sa + 1) + b * p.sb * inv;
      double a1 = ((1 + p.sa) - p.ua) * a / d;
      double a2 = (a * p.ua + ap) / d;
      // Species b's rates are divided by its mean life: 0.05 with a mean life of 0.1 acts as 0.5
      // per time unit.
      double b1 = ((p.sb * inv + 1) - p.ub * inv) * b / d;
      double b2 = (b * p.ub * inv + bp) / d;
      // The species factor grows with the favoured kind's share within the species: 0.03 against
      // 0.47 is a share of 0.06, so si = 0.01 gives 1.0006. An absent species would make this 0 /
      // 0, so the reference needs both present.
      const double g1 = 1 + (a1 / (a1 + a2)) * p.si;
      const double g2 = 1 + (b1 / (b1 + b2)) * p.si;
      a1 = a1 * g1;
      a2 = a2 * g1;
      b1 = b1 * g2;
      b2 = b2 * g2;
      // The species factors push the sum above 1, so all four are scaled back before the next time
      // unit.
      const double total = ((a1 + a2) + b1) + b2;
      a = a1 / total;
      ap = a2 / total;
      b = b1 / total;
      bp = b2 / total;
    }
  }
  return lines;
}

TEST(TwoLifespansTest, SetupKeepsMlbAFractionAndNamesTheBands) {
  const auto run = RunFigure("II 2-2", two_lifespans::kFigureII22, {{3, "1.5"}});
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(1).name, "Number of generations");
  EXPECT_EQ(w.Row(3).name, "MLb");
  EXPECT_EQ(w.Row(3).value, "1.5");  // not rounded on leaving the box
  EXPECT_FALSE(w.Row(3).HasIntegerMark());
  EXPECT_TRUE(w.Row(2).HasIntegerMark());
  EXPECT_EQ(w.Row(12).name, "B'(0)");
  EXPECT_EQ(w.Row(12).value, "0.47");
  EXPECT_TRUE(w.Row(13).name.empty());
  EXPECT_EQ(w.Label(2).caption, " \r \r \r \rF\rr\re\rq\ru\re\rn\rc\ri\re\rs");
  EXPECT_EQ(w.Label(5).caption, "T i m e");
  EXPECT_TRUE(w.Label(2).visible);
  EXPECT_TRUE(w.Label(5).visible);
}

TEST(TwoLifespansTest, DefaultsGiveTheShorterLivedSpeciesMostOfThePopulation) {
  const auto run = RunFigure("II 2-2", two_lifespans::kFigureII22);
  ASSERT_EQ(run.lines.size(), 153u);
  EXPECT_TRUE(run.messages.empty());
  EXPECT_EQ(run.lines[0], "0 0.03");
  EXPECT_EQ(run.lines[1], "0 0.5");
  EXPECT_EQ(run.lines[2], "0 0.53");
  // Points 150 to 152 are the three curves at time 500; the second, A + A', is species a's whole
  // share, up from 0.5 to about 0.89.
  const auto points = Points(run);
  EXPECT_EQ(points[150].first, 500);
  EXPECT_NEAR(points[150].second, 0.79, 0.005);
  EXPECT_NEAR(points[151].second, 0.89, 0.005);
  EXPECT_NEAR(points[152].second, 0.96, 0.005);
}

TEST(TwoLifespansTest, DataFilesMatchTheRecurrenceToTheLastDigit) {
  EXPECT_EQ(
      RunFigure("II 2-2", two_lifespans::kFigureII22).lines,
      ReferenceLines(500, 10, {1.5, 0.01, 0.01, 0.01, 0.0001, 0.0001, 0.03, 0.03, 0.47, 0.47}));
  // The shortest mean life of b, strong rates and an odd step.
  EXPECT_EQ(
      RunFigure(
          "II 2-2", two_lifespans::kFigureII22,
          {{1, "777"}, {2, "3"}, {3, "0.1"}, {4, "0.2"}, {5, "0.05"}, {6, "0.3"}, {8, "0.001"}})
          .lines,
      ReferenceLines(777, 3, {0.1, 0.2, 0.05, 0.3, 0.0001, 0.001, 0.03, 0.03, 0.47, 0.47}));
}

TEST(TwoLifespansTest, StartingFrequenciesMustSumToExactlyOne) {
  struct Case {
    const char *a, *b, *a_primed, *b_primed;
    bool runs;
  };
  const Case cases[] = {
      {"0.7", "0.1", "0.1", "0.1", false},  // summed A, A', B, B': 0.9999999999999999
      {"0.1", "0.1", "0.1", "0.7", true},   // the same values in another order sum to 1
      {"0.3", "0.3", "0.3", "0.3", false},
      {"0", "0.5", "0", "0.5", true},
  };
  for (const Case& c : cases) {
    const auto run =
        RunFigure("II 2-2", two_lifespans::kFigureII22,
                  {{1, "100"}, {9, c.a}, {10, c.b}, {11, c.a_primed}, {12, c.b_primed}});
    const std::string name = std::string(c.a) + " " + c.b + " " + c.a_primed + " " + c.b_primed;
    // The axis shows the new run length even when the frequencies are refused.
    EXPECT_EQ(run.window.Label(6).caption, "100") << name;
    if (c.runs) {
      EXPECT_TRUE(run.messages.empty()) << name;
      // Time points 0 to 100 in steps of 10 are 11, with three lines each.
      EXPECT_EQ(run.lines.size(), 33u) << name;
    } else {
      EXPECT_EQ(run.messages, std::vector<std::string>{kSumMessage}) << name;
      EXPECT_TRUE(run.lines.empty()) << name;
      EXPECT_TRUE(run.plot.Shapes().empty()) << name;
    }
  }
}

TEST(TwoLifespansTest, ASpeciesAbsentAtTheStartStaysAbsent) {
  // The species present holds the whole population throughout: the absent one's share is
  // taken as 0 instead of 0 / 0.
  const auto a_absent = RunFigure("II 2-2", two_lifespans::kFigureII22,
                                  {{9, "0"}, {11, "0"}, {10, "0.2"}, {12, "0.8"}});
  const auto b_absent = RunFigure("II 2-2", two_lifespans::kFigureII22,
                                  {{10, "0"}, {12, "0"}, {9, "0.2"}, {11, "0.8"}});
  for (const auto* run : {&a_absent, &b_absent}) {
    EXPECT_TRUE(run->messages.empty());
    ASSERT_EQ(run->lines.size(), 153u);
  }
  const auto without_a = Points(a_absent);
  const auto without_b = Points(b_absent);
  // Each time point takes three lines, so p, p + 1 and p + 2 are A, A + A' and A + A' + B.
  for (std::size_t p = 0; p < 153; p += 3) {
    EXPECT_EQ(without_a[p].second, 0) << "line " << p;
    EXPECT_EQ(without_a[p + 1].second, 0) << "line " << p;
    EXPECT_NEAR(without_b[p + 1].second, 1, 1e-15) << "line " << p;
    EXPECT_EQ(without_b[p + 2].second, without_b[p + 1].second) << "line " << p;
  }
  // The species present still moves: its favoured kind spreads.
  EXPECT_GT(without_a[152].second, 0.2);
  EXPECT_GT(without_b[150].second, 0.2);
}

TEST(TwoLifespansTest, EqualSpeciesOfEqualMeanLifeStayEqual) {
  const two_lifespans::Rates rates{
      .sa = 0.02, .sb = 0.02, .si = 0.3, .ua = 0.001, .ub = 0.001, .inverse_mean_life_b = 1};
  two_lifespans::Frequencies f{.a = 0.1, .a_primed = 0.4, .b = 0.1, .b_primed = 0.4};
  for (int u = 0; u < 500; ++u) {
    // Exact equality holds because both species go through the same arithmetic with the same
    // numbers; an update of b that read the already advanced a would break it.
    two_lifespans::AdvanceTimeUnit(f, rates);
    ASSERT_EQ(f.a, f.b) << "time unit " << u;
    ASSERT_EQ(f.a_primed, f.b_primed) << "time unit " << u;
  }
}

TEST(TwoLifespansTest, WithoutSpeciesFactorsTheSharesMoveByTheRatesAlone) {
  // Si = 0: no species factor, so one time unit is the advantage and the common divisor D
  // alone, and the four frequencies already sum to 1.
  two_lifespans::Rates rates{
      .sa = 0.05, .sb = 0.05, .si = 0, .ua = 0, .ub = 0, .inverse_mean_life_b = 1};
  two_lifespans::Frequencies f{.a = 0.25, .a_primed = 0.25, .b = 0.25, .b_primed = 0.25};
  two_lifespans::AdvanceTimeUnit(f, rates);
  // D = 1 + 0.25 x 0.05 x 2 = 1.025; A = 0.25 x 1.05 / 1.025, A' = 0.25 / 1.025.
  EXPECT_DOUBLE_EQ(f.a, 0.25 * 1.05 / 1.025);
  EXPECT_DOUBLE_EQ(f.a_primed, 0.25 / 1.025);
  EXPECT_DOUBLE_EQ(f.a + f.a_primed + f.b + f.b_primed, 1);
}

}  // namespace
}  // namespace cgene
