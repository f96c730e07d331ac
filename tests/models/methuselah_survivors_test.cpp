#include "models/methuselah_survivors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "run/run_stopped.h"
#include "sheet/number_text.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

// The cohort's survivors at every plotted age, from the data file.
std::vector<double> Survivors(const testing::FigureRun& run) {
  std::vector<double> survivors;
  for (const auto& [age, y] : Points(run)) survivors.push_back(y);
  return survivors;
}

TEST(MethuselahSurvivorsTest, PanelsDrawTheirSurvivorshipCurves) {
  struct Case {
    const char* figure;
    const FigureEntry& entry;
    const char* last_adult_age;
    double at_1, at_5, at_20, at_50;
    double last_within;  // the stated end value is rounded to two decimals or "about"
  };
  const Case cases[] = {
      {"II 5-1 A", methuselah_survivors::kFigureII51A, "20", 0.97, 0.90, 0.77, 0.02, 0.005},
      {"II 5-1 B", methuselah_survivors::kFigureII51B, "35", 0.93, 0.80, 0.59, 0.06, 0.005},
      {"II 5-1 C", methuselah_survivors::kFigureII51C, "50", 0.90, 0.59, 0.12, 0.005, 0.0005},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure(c.figure, c.entry);
    const WindowState& w = run.window;
    EXPECT_EQ(w.Row(5).value, c.last_adult_age) << c.figure;
    EXPECT_TRUE(w.Row(4).HasIntegerMark() && w.Row(5).HasIntegerMark()) << c.figure;
    EXPECT_FALSE(w.Row(6).HasIntegerMark()) << c.figure;
    EXPECT_TRUE(w.Row(3).locked) << c.figure;
    EXPECT_EQ(w.Label(6).caption, "50") << c.figure;
    EXPECT_TRUE(run.messages.empty()) << c.figure;

    ASSERT_EQ(run.lines.size(), 51u) << c.figure;
    EXPECT_EQ(run.lines[0], "0 1") << c.figure;
    EXPECT_EQ(run.lines[50].substr(0, 3), "50 ") << c.figure;
    const auto y = Survivors(run);
    EXPECT_NEAR(y[1], c.at_1, 0.005) << c.figure;
    EXPECT_NEAR(y[5], c.at_5, 0.005) << c.figure;
    EXPECT_NEAR(y[20], c.at_20, 0.005) << c.figure;
    EXPECT_NEAR(y[50], c.at_50, c.last_within) << c.figure;
    for (std::size_t age = 1; age < y.size(); ++age) EXPECT_LT(y[age], y[age - 1]) << age;
  }
}

TEST(MethuselahSurvivorsTest, WithoutExponentsEveryAgeHasTheAdultMortality) {
  // K = 1/2 halves the cohort at every age, exactly.
  const auto run = RunFigure("II 5-1 A", methuselah_survivors::kFigureII51A,
                             {{6, "0.5"}, {7, "0"}, {8, "0"}, {1, "40"}});
  ASSERT_EQ(run.lines.size(), 41u);
  for (int age = 0; age <= 40; ++age) {
    EXPECT_EQ(run.lines[age], std::to_string(age) + " " + FormatGeneral(std::ldexp(1.0, -age)));
  }
}

TEST(MethuselahSurvivorsTest, AFirstAdultAgeOf1LeavesNoYoungAges) {
  EXPECT_EQ(RunFigure("II 5-1 A", methuselah_survivors::kFigureII51A, {{4, "1"}}).lines,
            RunFigure("II 5-1 A", methuselah_survivors::kFigureII51A, {{7, "0"}}).lines);
}

TEST(MethuselahSurvivorsTest, BeyondCTheOldAgePieceHoldsAlsoBelowB) {
  // B 10 > C 2: ages 3 and 4 lie below B, yet take ((a - C) / 2 + 1) x K.
  const auto run = RunFigure("II 5-1 A", methuselah_survivors::kFigureII51A,
                             {{4, "10"}, {5, "2"}, {6, "0.1"}, {7, "0"}, {8, "1"}, {1, "4"}});
  ASSERT_EQ(run.lines.size(), 5u);
  const double at_2 = (1 - 0.1) * ((1 - 0.1) * 1.0);
  const double at_3 = (1 - std::pow(1.5, 1.0) * 0.1) * at_2;
  const double at_4 = (1 - std::pow(2.0, 1.0) * 0.1) * at_3;
  EXPECT_EQ(run.lines[2], "2 " + FormatGeneral(at_2));
  EXPECT_EQ(run.lines[3], "3 " + FormatGeneral(at_3));
  EXPECT_EQ(run.lines[4], "4 " + FormatGeneral(at_4));
}

TEST(MethuselahSurvivorsTest, AStepOfFivePlotsEveryFifthAgeOfTheYearlyCurve) {
  const auto yearly = RunFigure("II 5-1 A", methuselah_survivors::kFigureII51A).lines;
  const auto fifth = RunFigure("II 5-1 A", methuselah_survivors::kFigureII51A, {{2, "5"}}).lines;
  ASSERT_EQ(fifth.size(), 11u);
  for (std::size_t p = 0; p < fifth.size(); ++p) EXPECT_EQ(fifth[p], yearly[5 * p]) << p;
}

TEST(MethuselahSurvivorsTest, MortalityAbove1IsClampedAtTheNextPoint) {
  // C 2, K 0.1, I2 10: m is 5.77 at age 3 and 102.4 at age 4, so 1 - m is negative.
  const std::vector<Edit> steep = {{4, "1"}, {5, "2"}, {6, "0.1"}, {8, "10"}};
  struct Case {
    const char* what;
    std::vector<Edit> run;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Negative at age 3: drawn and kept as 0, and 0 from then on (never "-0").
      {"step 1", {{1, "5"}}, {"0 1", "1 0.9", "2 0.81", "3 0", "4 0", "5 0"}},
      // Two negative factors between two points: above 1, drawn and kept as 1.
      {"step 2", {{1, "6"}, {2, "2"}}, {"0 1", "2 0.81", "4 1", "6 1"}},
  };
  for (const Case& c : cases) {
    std::vector<Edit> edits = steep;
    edits.insert(edits.end(), c.run.begin(), c.run.end());
    EXPECT_EQ(RunFigure("II 5-1 C", methuselah_survivors::kFigureII51C, edits).lines, c.lines)
        << c.what;
  }
}

TEST(MethuselahSurvivorsTest, AgesAndSurvivorsOutOfRangeStopTheRun) {
  struct Case {
    const char* what;
    std::vector<Edit> edits;
    const char* message;
    std::size_t lines;
  };
  const Case cases[] = {
      {"B beyond 16 bits", {{4, "40000"}}, kIntegerRangeMessage, 0},
      {"C beyond 16 bits", {{5, "40000"}}, kIntegerRangeMessage, 0},
      // Every age up to 32767 is plotted; the age 32768 after it cannot be held.
      {"ages beyond 16 bits", {{1, "40000"}, {7, "0"}, {8, "0"}}, kIntegerRangeMessage, 32768},
      // A thousand ages of mortality far above 1 before the next point.
      {"survivors overflow",
       {{1, "2000"}, {2, "1000"}, {6, "0.999"}, {8, "10"}},
       kOverflowMessage,
       1},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("II 5-1 A", methuselah_survivors::kFigureII51A, c.edits);
    ASSERT_EQ(run.messages.size(), 1u) << c.what;
    EXPECT_EQ(run.messages[0], c.message) << c.what;
    EXPECT_EQ(run.lines.size(), c.lines) << c.what;
    if (!run.lines.empty()) {
      EXPECT_EQ(run.lines[0], "0 1") << c.what;
    }
  }
}

}  // namespace
}  // namespace cgene
