/*
 * Checks the survivorship curves of Figure II 5-2, where a cohort with low mortality dies out at
 * one computed time instead of tailing off. The tests run the figure through RunFigure, with or
 * without edited rows, and examine the window, messages and data lines it returns. Points turns
 * those lines into pairs and Curves cuts them into cohorts, so the expected sizes depend on how
 * Curves assigns the points of a drop. One test calls DropTime directly, which separates the
 * formula from the rounding of a drop to a plotted time.
 */
#include "models/methuselah_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

using Pairs = std::vector<std::pair<double, double>>;

// A cohort's curve: the points before its drop and the column of the drop, if any.
struct Curve {
  Pairs before;
  Pairs column;
};

// Splits the points into curves: a curve restarts at time 0, a column repeats one time.
std::vector<Curve> Curves(const Pairs& points) {
  std::vector<Curve> curves;
  for (std::size_t p = 0; p < points.size(); ++p) {
    if (points[p].first == 0) curves.emplace_back();
    // The first point has to be at time 0, because back() needs a curve to have been opened.
    Curve& curve = curves.back();
    const bool repeats_time = p + 1 < points.size() && points[p + 1].first == points[p].first;
    // The last point of a column has no successor at the same time, so a column already begun
    // claims it. Times 34, 35, 35, 35 give one point before the drop and three in the column.
    if (repeats_time || !curve.column.empty()) {
      curve.column.push_back(points[p]);
    } else {
      curve.before.push_back(points[p]);
    }
  }
  return curves;
}

TEST(MethuselahEffectTest, SetupLocksTheRowsThatFollowTheMeanLife) {
  const WindowState w = RunFigure("II 5-2", methuselah_effect::kFigureII52).window;
  for (int row : {1, 2, 6}) EXPECT_TRUE(w.Row(row).locked) << row;
  EXPECT_TRUE(w.Row(5).HasIntegerMark());
  EXPECT_FALSE(w.Row(6).HasIntegerMark());
  EXPECT_EQ(w.Row(6).value, "0.0487705755");
  EXPECT_EQ(w.Label(2).caption, " \r \r \r \r \r \rS\ru\rr\rv\ri\rv\ro\rr\rs");
  EXPECT_EQ(w.Label(5).caption, "T i m e");
  EXPECT_EQ(w.Label(6).caption, "60");
}

TEST(MethuselahEffectTest, DefaultsDropThreeCohortsBelowTheLimit) {
  const auto run = RunFigure("II 5-2", methuselah_effect::kFigureII52);
  EXPECT_TRUE(run.messages.empty());
  // A cohort that drops contributes its points before the drop plus its column, so the total is 61
  // + 44 + 43 + 44 = 192 lines.
  ASSERT_EQ(run.lines.size(), 61u + (35 + 9) + (31 + 12) + (26 + 18));
  EXPECT_EQ(run.lines[60], "60 0.0244158144585118");

  const auto curves = Curves(Points(run));
  ASSERT_EQ(curves.size(), 4u);
  struct Expected {
    std::size_t before, column;
    double drop_time;
  };
  // A drop is drawn at the first plotted time not before DropTime: 34.99 becomes 35, which leaves
  // times 0 to 34, or 35 points, ahead of the column.
  const Expected expected[] = {{61, 0, 0}, {35, 9, 35}, {31, 12, 31}, {26, 18, 26}};
  const double mortality[] = {0.06, 0.035, 0.03, 0.02};
  for (std::size_t k = 0; k < 4; ++k) {
    const Curve& curve = curves[k];
    ASSERT_EQ(curve.before.size(), expected[k].before) << "curve " << k + 1;
    ASSERT_EQ(curve.column.size(), expected[k].column) << "curve " << k + 1;
    for (const auto& [t, y] : curve.before) {
      EXPECT_NEAR(y, std::pow(1 - mortality[k], t), 1e-14) << "curve " << k + 1 << " t " << t;
    }
    for (const auto& [t, y] : curve.column) EXPECT_EQ(t, expected[k].drop_time) << k + 1;
    for (std::size_t p = 1; p < curve.column.size(); ++p) {
      const double spacing = curve.column[p - 1].second - curve.column[p].second;
      EXPECT_NEAR(spacing, 1.0 / 30, 1e-14) << "curve " << k + 1 << " point " << p;
    }
    if (!curve.column.empty()) {
      // A last value under one spacing shows that the column is complete, since one more point
      // would fall below 0.
      EXPECT_LT(curve.column.back().second, 1.0 / 30) << "curve " << k + 1;
    }
  }
  // The column of K(2) runs from 0.2874 down to 0.0207, the last value not below 0.
  EXPECT_NEAR(curves[1].column.front().second, 0.2874, 5e-5);
  EXPECT_NEAR(curves[1].column.back().second, 0.0207, 5e-5);
}

TEST(MethuselahEffectTest, MortalitiesAtTheEdgesOfTheLimit) {
  struct Case {
    const char* what;
    const char* mortality;
    std::size_t before, column;
  };
  const Case cases[] = {
      {"exactly Kl", "0.0487705755", 61, 0},
      // Above the exact limit 1 - e^(-1/20) = 0.048770575499286 yet below the Kl of row 6:
      // 1 + ML ln(1 - K) is negative, so there is no drop to compute.
      {"between the limit and Kl", "0.04877057549995", 61, 0},
      {"drop beyond the run", "0.0487", 61, 0},
      // Without mortality the drop comes at the formula's limit T = ML, from survivors 1.
      {"no mortality", "0", 20, 31},
      {"mortality lost in 1 - K", "1e-17", 20, 31},
  };
  // With no mortality, times 0 to 19 give 20 points at 1, and the column at 20 steps from 1 down
  // to 0 in thirtieths, which is 31 points. A mortality of 1e-17 must behave the same, because 1 -
  // 1e-17 is exactly 1 in a double and the formula would divide 0 by 0.
  for (const Case& c : cases) {
    const auto run =
        RunFigure("II 5-2", methuselah_effect::kFigureII52, {{3, "1"}, {7, c.mortality}});
    EXPECT_TRUE(run.messages.empty()) << c.what;
    const auto curves = Curves(Points(run));
    ASSERT_EQ(curves.size(), 1u) << c.what;
    EXPECT_EQ(curves[0].before.size(), c.before) << c.what;
    EXPECT_EQ(curves[0].column.size(), c.column) << c.what;
  }
}

TEST(MethuselahEffectTest, DropTimeKeepsToTheFormulaWhereItIsDefined) {
  using methuselah_effect::DropTime;
  using methuselah_effect::kNoDrop;
  const double limit = 0.0487705755;
  // The formula gives the T at which the area under (1 - K)^t from 0 to T equals ML, so (1 - K)^T
  // = 1 + ML ln(1 - K). For K = 0.035 and ML = 20 the right side is 0.2875, and ln(0.2875) /
  // ln(0.965) = 34.99.
  EXPECT_EQ(DropTime(0.035, 20, limit), std::log(20 * std::log(1 - 0.035) + 1) / std::log(0.965));
  EXPECT_NEAR(DropTime(0.035, 20, limit), 34.99, 0.005);
  EXPECT_NEAR(DropTime(0.03, 20, limit), 30.85, 0.005);
  EXPECT_NEAR(DropTime(0.02, 20, limit), 25.62, 0.005);
  // Here 1 + 20 ln(0.94) is about -0.24, which has no logarithm.
  EXPECT_EQ(DropTime(0.06, 20, limit), kNoDrop);
  EXPECT_EQ(DropTime(0, 20, limit), 20);
  EXPECT_EQ(DropTime(0.04877057549995, 20, limit), kNoDrop);
}

TEST(MethuselahEffectTest, EditingY0ChangesNothing) {
  EXPECT_EQ(RunFigure("II 5-2", methuselah_effect::kFigureII52, {{4, "0.5"}}).lines,
            RunFigure("II 5-2", methuselah_effect::kFigureII52).lines);
}

TEST(MethuselahEffectTest, EditingTheMeanLifeRescalesTheRun) {
  struct Case {
    const char* mean_life;
    const char *row5, *row1, *row2, *row6;
    std::size_t first_curve;  // K(1) = 0.06 is above every Kl here: no drop
  };
  const Case cases[] = {
      {"30", "30", "90", "1", "0.0327838995178868", 91},
      {"50", "50", "150", "3", "0.0198013266931794", 51},
      {"0", "1", "3", "1", "0.632120558827334", 0},
      {"20", "20", "60", "1", "0.0487705754991278", 61},
  };
  // The run length becomes 3 x ML and Kl becomes 1 - e^(-1/ML). For ML = 50 that is 150 time units
  // at step 3, hence 150 / 3 + 1 = 51 points. A typed 0 is raised to 1 before the other rows
  // follow.
  for (const Case& c : cases) {
    const auto run = RunFigure("II 5-2", methuselah_effect::kFigureII52, {{5, c.mean_life}});
    const WindowState& w = run.window;
    EXPECT_EQ(w.Row(5).value, c.row5) << c.mean_life;
    EXPECT_EQ(w.Row(1).value, c.row1) << c.mean_life;
    EXPECT_EQ(w.Row(2).value, c.row2) << c.mean_life;
    EXPECT_EQ(w.Row(6).value, c.row6) << c.mean_life;
    EXPECT_EQ(w.Label(6).caption, c.row1) << c.mean_life;
    EXPECT_TRUE(run.messages.empty()) << c.mean_life;
    const auto curves = Curves(Points(run));
    ASSERT_EQ(curves.size(), 4u) << c.mean_life;
    // With ML = 1 the Kl is 0.632, above K(1) = 0.06, so the count for a curve without a drop does
    // not apply.
    if (c.first_curve == 0) continue;
    EXPECT_EQ(curves[0].before.size(), c.first_curve) << c.mean_life;
    EXPECT_EQ(curves[0].before.back().first, std::stod(c.row1)) << c.mean_life;
  }
}

TEST(MethuselahEffectTest, TheCoupledKlForMl20LiesBelowTheExactLimit) {
  // K(1) just below the coupled Kl 0.0487705754991278: 1 + ML ln(1 - K) stays positive and
  // the drop lies far beyond the run.
  const auto run = RunFigure("II 5-2", methuselah_effect::kFigureII52,
                             {{5, "20"}, {3, "1"}, {7, "0.048770575499127"}});
  EXPECT_TRUE(run.messages.empty());
  // The argument of the logarithm is only about 3.3e-12, which puts the drop near t = 528, while
  // the run ends at 60.
  EXPECT_EQ(run.lines.size(), 61u);
}

}  // namespace
}  // namespace cgene
