#include "models/life_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

using Pairs = std::vector<std::pair<double, double>>;

std::size_t Index(float age) {
  return static_cast<std::size_t>(std::nearbyint(age));
}

// The base curve's table: survivors (1 - K)^k at the k-th multiple of the step, 0 elsewhere.
std::vector<double> BaseTable(float n, float step, double mortality) {
  std::vector<double> table(Index(n) + 1, 0.0);
  double y = 1;
  for (float t = 0; t <= n; t = t + step) {
    table[Index(t)] = y;
    y = (1 - mortality) * y;
  }
  return table;
}

// The load applied age by age, every later age carried on again after each one.
void ApplyLoadQuadratic(std::vector<double>& table, float n, const life_table::Load& load) {
  float t = 0;
  while (t <= n) {
    const double sx = load.harm * table[Index(t)];
    if (sx == 0) break;
    double q = (static_cast<double>(load.genes) * load.mutation_rate) / sx;
    if (q > 1) q = 1;
    table[Index(t)] = (1 - q * load.harm) * table[Index(t)];
    if (t == n) break;
    for (float j = t + 1; j <= n; j = j + 1) {
      table[Index(j)] = (1 - load.mortality) * table[Index(j - 1)];
    }
    t = t + 1;
  }
}

TEST(LifeTableTest, LazyCarryOnEndsWithTheSameTableAsCarryingOnAfterEveryAge) {
  struct Case {
    const char* what;
    float n;
    float step;
    life_table::Load load;
  };
  const Case cases[] = {
      {"defaults", 50, 1, {0.07, 100, 0.5, 0.00001}},
      {"step 3", 50, 3, {0.07, 100, 0.5, 0.00001}},
      {"fractional genes", 40, 1, {0.07, 0.1f, 0.5, 0.001}},
      {"no mortality", 60, 1, {0, 100, 0.5, 0.00001}},
      {"all die", 20, 1, {1, 100, 0.5, 0.00001}},
      {"no harm", 20, 3, {0.07, 100, 0, 0.00001}},
      {"no genes", 30, 1, {0.07, 0, 0.5, 0.00001}},
      {"strong load", 30, 2, {0.2, 99999, 0.99, 0.001}},
      {"fractional run length", 10.6f, 1, {0.07, 100, 0.5, 0.00001}},
      // The survivors underflow to 0 part-way: the lowering stops there, the tail carries 0.
      {"underflow", 1200, 1, {0.07, 100, 0.5, 0.00001}},
  };
  for (const Case& c : cases) {
    std::vector<double> lazy = BaseTable(c.n, c.step, c.load.mortality);
    std::vector<double> quadratic = lazy;
    life_table::ApplyLoad(lazy, c.n, c.load);
    ApplyLoadQuadratic(quadratic, c.n, c.load);
    ASSERT_EQ(lazy.size(), quadratic.size()) << c.what;
    for (std::size_t age = 0; age < lazy.size(); ++age) {
      ASSERT_EQ(lazy[age], quadratic[age]) << c.what << " age " << age;
    }
  }
}

TEST(LifeTableTest, SetupKeepsWholeCountsAndLabelsTheAxes) {
  const auto run = RunFigure("II 6-2", life_table::kFigureII62);
  const WindowState& w = run.window;
  EXPECT_TRUE(w.Row(1).HasIntegerMark());
  EXPECT_TRUE(w.Row(2).HasIntegerMark());
  EXPECT_FALSE(w.Row(3).HasIntegerMark());
  EXPECT_EQ(w.Row(4).name, "Number of damaging genes (n)");
  EXPECT_FALSE(w.Row(4).HasIntegerMark());
  EXPECT_TRUE(w.Label(2).visible);
  EXPECT_TRUE(w.Label(7).visible);
  EXPECT_EQ(w.Label(5).caption, "T i m e");
  for (int row = 1; row <= kRowCount; ++row) EXPECT_FALSE(w.Row(row).locked) << "row " << row;
}

TEST(LifeTableTest, DefaultsDrawTheBaseCurveThenTheModifiedCurve) {
  const auto run = RunFigure("II 6-2", life_table::kFigureII62);
  ASSERT_EQ(run.lines.size(), 2u * 51u);
  EXPECT_EQ(run.lines[0], "0 1");
  EXPECT_EQ(run.lines[1], "1 0.93");
  EXPECT_EQ(run.lines[50], "50 0.0265550686013727");
  // Age 0 loses n·V = 0.001 of its survivors, and so does age 1 while q < 1.
  EXPECT_EQ(run.lines[51], "0 0.999");
  EXPECT_EQ(run.lines[52], "1 0.92807");
  const Pairs points = Points(run);
  EXPECT_NEAR(points[101].second / points[50].second, 0.5, 0.05);
  for (int age = 1; age <= 50; ++age) {
    EXPECT_LT(points[51 + age].second, points[age].second) << "age " << age;
  }
  EXPECT_EQ(run.window.Label(6).caption, "50");
  EXPECT_TRUE(run.messages.empty());
}

TEST(LifeTableTest, LimitsOfTheLoadAndOfTheMortality) {
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    std::vector<double> base;      // the first base points
    std::vector<double> modified;  // the first modified points
  };
  const Case cases[] = {
      {"no genes", {{1, "3"}, {4, "0"}}, {1, 0.93, 0.8649, 0.804357}, {1, 0.93, 0.8649, 0.804357}},
      {"no mutation", {{1, "2"}, {6, "0"}}, {1, 0.93, 0.8649}, {1, 0.93, 0.8649}},
      // The lowering stops at age 0: ages between the multiples of the step keep 0.
      {"no harm", {{1, "4"}, {2, "2"}, {5, "0"}}, {1, 0.93, 0.8649}, {1, 0, 0.93, 0, 0.8649}},
      {"no mortality", {{1, "3"}, {3, "0"}}, {1, 1, 1, 1}, {0.999, 0.998, 0.997, 0.996}},
      {"all die", {{1, "3"}, {3, "1"}}, {1, 0, 0, 0}, {0.999, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("II 6-2", life_table::kFigureII62, c.edits);
    const Pairs points = Points(run);
    ASSERT_EQ(points.size(), c.base.size() + c.modified.size()) << c.what;
    for (std::size_t i = 0; i < c.base.size(); ++i) {
      EXPECT_NEAR(points[i].second, c.base[i], 1e-12) << c.what << " base " << i;
    }
    for (std::size_t i = 0; i < c.modified.size(); ++i) {
      EXPECT_NEAR(points[c.base.size() + i].second, c.modified[i], 1e-12)
          << c.what << " modified " << i;
    }
    EXPECT_TRUE(run.messages.empty()) << c.what;
  }
}

TEST(LifeTableTest, StepSpacesTheBaseCurveOnlyAndTheEndLabelStays) {
  const auto run = RunFigure("II 6-2", life_table::kFigureII62, {{1, "100"}, {2, "4"}});
  ASSERT_EQ(run.lines.size(), 26u + 101u);
  EXPECT_EQ(run.lines[1], "4 0.93");
  EXPECT_EQ(run.lines[25].substr(0, 4), "100 ");
  EXPECT_EQ(run.lines[26 + 100].substr(0, 4), "100 ");
  EXPECT_EQ(run.window.Label(6).caption, "50");
}

TEST(LifeTableTest, LongestRunDrawsEveryAgeWithoutAFault) {
  // The survivors fall to the smallest doubles long before age 99999: the lowering must
  // neither overflow on the way nor take a quadratic time.
  const auto run = RunFigure("II 6-2", life_table::kFigureII62, {{1, "99999"}});
  EXPECT_TRUE(run.messages.empty());
  ASSERT_EQ(run.lines.size(), 2u * 100000u);
  // A factor 0.93 no longer lowers seven times the smallest subnormal, so the base curve
  // stays there; the harm S·L of the smallest subnormal is 0, which ends the lowering, and
  // carrying it on by 0.93 keeps it.
  EXPECT_EQ(run.lines[99999], "99999 3.45845952088873e-323");
  EXPECT_EQ(run.lines.back(), "99999 4.94065645841247e-324");
}

}  // namespace
}  // namespace cgene
