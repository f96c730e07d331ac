#include "models/harmful_at_age.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

using Pairs = std::vector<std::pair<double, double>>;

// The data file alternates the reproductive potential ("o") and the equilibrium ("+") of
// each age.
Pairs Potentials(const Pairs& points) {
  Pairs out;
  for (std::size_t i = 0; i < points.size(); i += 2) out.push_back(points[i]);
  return out;
}
Pairs Equilibria(const Pairs& points) {
  Pairs out;
  for (std::size_t i = 1; i < points.size(); i += 2) out.push_back(points[i]);
  return out;
}

TEST(HarmfulAtAgeTest, SetupMarksOnlyTheRunLengthAsWholeAndLabelsTheAxes) {
  const auto run = RunFigure("II 6-1", harmful_at_age::kFigureII61);
  const WindowState& w = run.window;
  EXPECT_TRUE(w.Row(1).HasIntegerMark());
  EXPECT_FALSE(w.Row(2).HasIntegerMark());
  EXPECT_FALSE(w.Row(3).HasIntegerMark());
  EXPECT_EQ(w.Row(2).min, "0.001");
  EXPECT_EQ(w.Row(4).max, ".0001");
  EXPECT_EQ(w.Label(5).caption, "T i m e");
  EXPECT_TRUE(w.Label(2).visible);
  EXPECT_TRUE(w.Label(7).visible);
  EXPECT_FALSE(w.Label(8).visible);
  for (int row = 1; row <= kRowCount; ++row) EXPECT_FALSE(w.Row(row).locked) << "row " << row;
}

TEST(HarmfulAtAgeTest, DefaultsDrawFiftyOneAgesFromBirthToJustBeforeTheEnd) {
  const auto run = RunFigure("II 6-1", harmful_at_age::kFigureII61);
  ASSERT_EQ(run.lines.size(), 2u * 51u);
  EXPECT_EQ(run.lines[0], "0 1");
  EXPECT_EQ(run.lines[1], "0 0.01");
  // The ages are sums of float32(0.04): the last lies just below 2, R is tiny, Ce is capped.
  EXPECT_EQ(run.lines[100], "1.99999916553497 4.17232513427734e-07");
  EXPECT_EQ(run.lines[101], "1.99999916553497 1");
  EXPECT_EQ(run.window.Label(6).caption, "VM*2");
  EXPECT_TRUE(run.messages.empty());

  const Pairs points = Points(run);
  for (const auto& [age, ce] : Equilibria(points)) {
    const double potential = (2 - age) / 2;
    EXPECT_NEAR(ce, std::fmin(1, 0.01 / potential), 1e-9) << "age " << age;
  }
  // Ce reaches the cap only where R falls to 0.01, that is at 0.99 of the axis.
  EXPECT_LT(Equilibria(points)[49].second, 1);
}

TEST(HarmfulAtAgeTest, PotentialIsTheStraightLineWhateverTheGene) {
  struct Case {
    std::vector<Edit> edits;
    double length;
  };
  const Case cases[] = {
      {{}, 2}, {{{3, "0.5"}, {4, "0"}}, 2}, {{{3, "0"}}, 2}, {{{1, "10"}, {2, "0.5"}}, 10}};
  for (const Case& c : cases) {
    const auto run = RunFigure("II 6-1", harmful_at_age::kFigureII61, c.edits);
    for (const auto& [age, potential] : Potentials(Points(run))) {
      EXPECT_NEAR(potential, (c.length - age) / c.length, 1e-12) << "age " << age;
    }
  }
}

TEST(HarmfulAtAgeTest, EquilibriumAtTheLimitsOfHarmAndMutation) {
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    std::vector<double> equilibria;
  };
  const Case cases[] = {
      // No harm at any age: the gene is not selected against.
      {"S max 0", {{1, "2"}, {2, "0.5"}, {3, "0"}}, {1, 1, 1, 1, 1}},
      // No mutation: the gene is absent, except at the end of the axis where R = 0.
      {"V 0", {{2, "0.5"}, {4, "0"}}, {0, 0, 0, 0, 1}},
      // A step beyond the run length: only the age 0.
      {"step 5", {{2, "5"}}, {0.01}},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("II 6-1", harmful_at_age::kFigureII61, c.edits);
    const Pairs equilibria = Equilibria(Points(run));
    ASSERT_EQ(equilibria.size(), c.equilibria.size()) << c.what;
    for (std::size_t i = 0; i < equilibria.size(); ++i) {
      EXPECT_EQ(equilibria[i].second, c.equilibria[i]) << c.what << " point " << i;
    }
  }
}

TEST(HarmfulAtAgeTest, LongerRunSpansTheAxisButKeepsItsEndLabel) {
  const auto run = RunFigure("II 6-1", harmful_at_age::kFigureII61, {{1, "10"}, {2, "1"}});
  ASSERT_EQ(run.lines.size(), 2u * 11u);
  EXPECT_EQ(run.lines[20], "10 0");
  EXPECT_EQ(run.window.Label(6).caption, "VM*2");
  EXPECT_EQ(run.plot.Shapes().size(), 11u * 3u);  // a circle and the two lines of a "+"
}

TEST(HarmfulAtAgeTest, EditedStepStaysPositive) {
  for (const char* typed : {"", "0", "-1", "0.0001"}) {
    const auto run = RunFigure("II 6-1", harmful_at_age::kFigureII61, {{2, typed}});
    EXPECT_EQ(run.window.Row(2).value, "0.001") << "typed '" << typed << "'";
    EXPECT_TRUE(run.messages.empty()) << "typed '" << typed << "'";
    EXPECT_GT(run.lines.size(), 2u * 1990u) << "typed '" << typed << "'";
  }
}

TEST(HarmfulAtAgeTest, VanishingHarmCapsTheEquilibriumWithoutOverflow) {
  // V / Sx would exceed the 64-bit range where a subnormal S max meets a tiny R: the cap
  // holds there, as everywhere V exceeds the harm, and the run goes on.
  const auto run = RunFigure("II 6-1", harmful_at_age::kFigureII61, {{3, "1e-310"}});
  EXPECT_TRUE(run.messages.empty());
  const Pairs equilibria = Equilibria(Points(run));
  ASSERT_EQ(equilibria.size(), 51u);
  for (const auto& [age, ce] : equilibria) EXPECT_EQ(ce, 1) << "age " << age;
}

}  // namespace
}  // namespace cgene
