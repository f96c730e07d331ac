#include "models/equilibrium.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

// The data file of Ce over S written out plainly, numbers as printf's "%.15g" writes them.
// Row 1 is parsed as a 64-bit number for field a, while the loop runs on its 32-bit value.
std::vector<std::string> ReferenceLines(double row1, float step, const std::vector<double>& u) {
  const float n = static_cast<float>(row1);
  std::vector<std::string> lines;
  for (const double ui : u) {
    for (float s = step; s <= n; s = s + step) {
      double ce = (static_cast<double>(s) - ui) / static_cast<double>(s);
      if (ce < 0) ce = 0;
      const double x = static_cast<double>(s) / static_cast<double>(n);
      char line[80];
      std::snprintf(line, sizeof line, "%.15g %.15g", row1 * x, ce);
      lines.emplace_back(line);
    }
  }
  return lines;
}

TEST(EquilibriumTest, DataFilesMatchTheEquilibriumToTheLastDigit) {
  EXPECT_EQ(RunFigure("I 2-5", equilibrium::kFigureI25).lines,
            ReferenceLines(0.01, 0.0002f, {0.001, 0.002, 0.003}));
  // Edited U rows are brought down to their maximum; a long run at the smallest step.
  EXPECT_EQ(
      RunFigure("I 2-5", equilibrium::kFigureI25, {{1, "0.999"}, {2, "0.00001"}, {5, "0.002"}})
          .lines,
      ReferenceLines(0.999, 0.00001f, {0.001, 0.001, 0.003}));
}

TEST(EquilibriumTest, SetupTurnsRowsOneAndTwoIntoFractions) {
  const auto run = RunFigure("I 2-5", equilibrium::kFigureI25);
  EXPECT_FALSE(run.window.Row(1).HasIntegerMark());
  EXPECT_FALSE(run.window.Row(2).HasIntegerMark());
  EXPECT_TRUE(run.window.Row(3).HasIntegerMark());
  EXPECT_EQ(run.window.Row(1).name, "Max. advantage");
  EXPECT_EQ(run.window.Row(2).max, ".002");
  EXPECT_EQ(run.window.Label(2).caption, " \r \r \r \r \r \r \r \rC\re");
  EXPECT_EQ(run.window.Label(5).caption, "Advantage (S)");
  // The run writes N over the setup's ".01".
  EXPECT_EQ(run.window.Label(6).caption, "0.01");
  for (int row = 1; row <= 6; ++row) EXPECT_FALSE(run.window.Row(row).locked) << "row " << row;
}

TEST(EquilibriumTest, DefaultCurvesRiseOnlyPastTheirDecay) {
  const auto points = Points(RunFigure("I 2-5", equilibrium::kFigureI25));
  ASSERT_EQ(points.size(), 3u * 50u);
  const double decay[] = {0.001, 0.002, 0.003};
  for (std::size_t curve = 0; curve < 3; ++curve) {
    for (std::size_t p = 0; p < 50; ++p) {
      const auto& [s, ce] = points[curve * 50 + p];
      EXPECT_EQ(ce > 0, s > decay[curve]) << "curve " << curve + 1 << " S=" << s;
    }
    // The fiftieth 32-bit sum of the step lies just below N: the last point sits at x = 1.
    EXPECT_NEAR(points[curve * 50 + 49].first, 0.01, 1e-8);
  }
  EXPECT_NEAR(points[49].second, 0.9, 1e-6);
}

TEST(EquilibriumTest, MaxAdvantageShapesTheAxisAndThePoints) {
  struct Case {
    std::vector<Edit> edits;
    std::size_t lines;
    const char* axis_end;
  };
  const Case cases[] = {
      {{{1, "0"}}, 0, "0"},                      // no advantage: three empty curves
      {{{1, "0.0001"}}, 0, "0.0001"},            // N below one step
      {{{1, "0.015"}, {3, "1"}}, 75, "0.015"},   // a fraction stays as typed
      {{{1, "0.0002"}, {3, "1"}}, 1, "0.0002"},  // N equal to the step
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("I 2-5", equilibrium::kFigureI25, c.edits);
    EXPECT_EQ(run.window.Row(1).value, c.edits.front().text);
    EXPECT_EQ(run.lines.size(), c.lines) << "N=" << c.edits.front().text;
    EXPECT_EQ(run.window.Label(6).caption, c.axis_end) << "N=" << c.edits.front().text;
    EXPECT_TRUE(run.messages.empty()) << "N=" << c.edits.front().text;
  }
}

TEST(EquilibriumTest, NoDecayKeepsTheGeneEverywhere) {
  for (const auto& [s, ce] :
       Points(RunFigure("I 2-5", equilibrium::kFigureI25, {{3, "1"}, {4, "0"}}))) {
    EXPECT_EQ(ce, 1) << "S=" << s;
  }
}

}  // namespace
}  // namespace cgene
