#include "models/unselfish.h"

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

// The data file of the recurrence written out plainly, numbers as printf's "%.15g" writes them:
// one curve per starting frequency and net coefficient.
std::vector<std::string> ReferenceLines(float n, float step, const std::vector<double>& y0,
                                        const std::vector<double>& s) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < y0.size(); ++k) {
    double y = y0[k];
    for (float t = 0; t <= n; t = t + step) {
      const double x = static_cast<double>(t) / static_cast<double>(n);
      char line[80];
      std::snprintf(line, sizeof line, "%.15g %.15g", static_cast<double>(n) * x, y);
      lines.emplace_back(line);
      for (long g = std::lrint(step); g > 0; --g) y = y * (1 + s[k]) / (1 + y * s[k]);
    }
  }
  return lines;
}

TEST(UnselfishTest, SetupLocksTheCountsOfRelatives) {
  const auto run = RunFigure("II 3-2", unselfish::kFigureII32, {{7, "3"}, {9, "1"}});
  const WindowState& w = run.window;
  for (int r = 7; r <= 9; ++r) {
    EXPECT_TRUE(w.Row(r).locked) << "row " << r;
    EXPECT_EQ(w.Row(r).value, std::to_string(r - 6)) << "row " << r;
  }
  EXPECT_FALSE(w.Row(10).locked);
  EXPECT_EQ(w.Row(16).name, "S1 of curve 3");
  EXPECT_EQ(w.Row(22).name, "S' for all curves");
  EXPECT_EQ(w.Row(23).max, "0.001");
  EXPECT_TRUE(w.Row(24).name.empty());
  EXPECT_EQ(w.Label(5).caption, "G e n e r a t i o n s");
  EXPECT_FALSE(w.Label(7).visible);
}

TEST(UnselfishTest, DefaultCurvesRiseByTheirNetCoefficients) {
  const auto run = RunFigure("II 3-2", unselfish::kFigureII32);
  // s = 0.03 x 0.5 - 0.01; 0.05 x 0.125 + 0.03 x 0.25 - 0.01; 0.04 x 0.25 + 0.01 x 0.125 +
  // 0.003 x 0.5 - 0.01, each product added to the sum before it.
  const double s1 = (0.03 * 0.5 - 0.01) - 0;
  const double s2 = ((0.03 * 0.25 + 0.05 * 0.125) - 0.01) - 0;
  const double s3 = ((0.003 * 0.5 + (0.01 * 0.125 + 0.04 * 0.25)) - 0.01) - 0;
  EXPECT_EQ(run.lines, ReferenceLines(500, 10, {0.5, 0.3, 0.2}, {s1, s2, s3}));
  const auto points = Points(run);
  ASSERT_EQ(points.size(), 153u);
  const double ends[] = {0.92, 0.74, 0.50};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(points[k * 51 + 50].second, ends[k], 0.005) << "curve " << k + 1;
  }
  EXPECT_TRUE(run.messages.empty());

  // U is subtracted from every curve; two curves read only their own rows.
  EXPECT_EQ(
      RunFigure("II 3-2", unselfish::kFigureII32, {{3, "2"}, {23, "0.001"}, {1, "777"}, {2, "3"}})
          .lines,
      ReferenceLines(777, 3, {0.5, 0.3}, {s1 - 0.001, s2 - 0.001}));
}

TEST(UnselfishTest, EdgesOfTheNetCoefficient) {
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    std::vector<std::string> lines_of_curve_1;  // checked from the first line on
    std::size_t lines;
  };
  const Case cases[] = {
      // S' equal to the benefit 0.03 x 0.5: s = 0, the curve stays at Y(0).
      {"flat", {{22, "0.015"}, {3, "1"}, {1, "30"}}, {"0 0.5", "10 0.5", "20 0.5", "30 0.5"}, 4},
      // No benefit, S' 0.999 and U 0.001: s = -1, the gene is gone after one generation.
      {"lost",
       {{10, "0"}, {22, "0.999"}, {23, "0.001"}, {3, "1"}, {1, "20"}, {2, "2"}},
       {"0 0.5", "2 0", "4 0"},
       11},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("II 3-2", unselfish::kFigureII32, c.edits);
    ASSERT_EQ(run.lines.size(), c.lines) << c.name;
    for (std::size_t p = 0; p < c.lines_of_curve_1.size(); ++p) {
      EXPECT_EQ(run.lines[p].substr(0, c.lines_of_curve_1[p].size()), c.lines_of_curve_1[p])
          << c.name << " line " << p;
    }
  }
}

}  // namespace
}  // namespace cgene
