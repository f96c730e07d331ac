/*
 * Checks Figure IV 2-2, in which a host and a parasite each carry four characters and select on
 * one another. Each test runs the figure with edited rows and compares the resulting data lines,
 * as text or through PointsAt. A plotted time holds three parasite bands, three host bands and the
 * degree of mimesis, in that order, and the indexing throughout depends on it. Rows 14 to 21 hold
 * the coupling between the species, so setting them to 0 isolates the effect of the other
 * coefficients.
 */
#include "models/mimicry_four.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/mimicry_model.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

constexpr std::size_t kPointsPerTime = 7;  // three "+", three "o", one "x"

std::string Unstacked(std::string caption) {
  std::erase(caption, '\r');
  return caption;
}

// The y values of the points of plotted time t.
std::vector<double> PointsAt(const testing::FigureRun& run, std::size_t t) {
  const auto points = Points(run);
  std::vector<double> values;
  for (std::size_t i = 0; i < kPointsPerTime; ++i) {
    // Valid only for runs that draw the bands, with seven points per time. A run that stopped
    // early makes at() throw instead of yielding values from outside the list.
    values.push_back(points.at(kPointsPerTime * t + i).second);
  }
  return values;
}

TEST(MimicryFourTest, SetupLocksTheFrequenciesOfCAndD) {
  const auto run = RunFigure("IV 2-2", mimicry_four::kFigureIV22);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(3).value, "4");
  for (int row : {3, 10, 11, 12, 13}) EXPECT_TRUE(w.Row(row).locked) << row;
  for (int row : {4, 5, 6, 9, 14, 29, 30}) EXPECT_FALSE(w.Row(row).locked) << row;
  EXPECT_TRUE(w.Row(4).HasIntegerMark() && w.Row(5).HasIntegerMark());
  EXPECT_EQ(w.Row(30).name, "U");
  EXPECT_EQ(Unstacked(w.Label(2).caption), "  +=Frequency of Xp");
  EXPECT_EQ(Unstacked(w.Label(7).caption), "  o=Frequency of Xh");
  EXPECT_EQ(Unstacked(w.Label(8).caption), " x=Degree of mimesis");
  EXPECT_TRUE(w.Label(2).visible && w.Label(7).visible && w.Label(8).visible);
}

TEST(MimicryFourTest, DefaultsStartFromTheBandsOfTheFourCharacters) {
  const auto run = RunFigure("IV 2-2", mimicry_four::kFigureIV22);
  EXPECT_TRUE(run.messages.empty());
  ASSERT_EQ(run.lines.size(), kPointsPerTime * 51);
  const std::vector<std::string> first(run.lines.begin(), run.lines.begin() + kPointsPerTime);
  // Frequencies 0.1, 0.2, 0.3 and 0.4 give the running sums 0.1, 0.3 and 0.6, the fourth being 1
  // and left out. The degree of mimesis sums the products of matching frequencies: 0.01 + 0.04 +
  // 0.09 + 0.16 = 0.3.
  EXPECT_EQ(first, (std::vector<std::string>{"0 0.1", "0 0.3", "0 0.6", "0 0.1", "0 0.3", "0 0.6",
                                             "0 0.3"}));
}

TEST(MimicryFourTest, OnlyAAndBOfEachSpeciesMustMakeUpThePointThree) {
  struct Case {
    std::vector<Edit> edits;
    bool passes;
  };
  const Case cases[] = {
      {{{6, "0.2"}}, false},             // host 0.2 + 0.2 + 0.3 + 0.4
      {{{9, "0.3"}}, false},             // parasite 0.1 + 0.3 + 0.3 + 0.4
      {{{6, "0.2"}, {8, "0.1"}}, true},  // host 0.2 + 0.1 + 0.3 + 0.4
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("IV 2-2", mimicry_four::kFigureIV22, c.edits);
    const std::string name = "edit of row " + std::to_string(c.edits.front().row);
    if (c.passes) {
      EXPECT_TRUE(run.messages.empty()) << name;
      EXPECT_EQ(run.lines.size(), kPointsPerTime * 51) << name;
    } else {
      EXPECT_EQ(run.messages, std::vector<std::string>{std::string(mimicry::kSumMessage)}) << name;
      EXPECT_TRUE(run.lines.empty()) << name;
      EXPECT_TRUE(run.plot.Shapes().empty()) << name;
    }
  }
  // The host's bands are read from the host's rows, the parasite's from the parasite's.
  const auto run = RunFigure("IV 2-2", mimicry_four::kFigureIV22, {{6, "0.2"}, {8, "0.1"}});
  // Only the first host band changes, to 0.2; the second is again 0.2 + 0.1 = 0.3. Had the two
  // species' rows been swapped, the 0.2 would show up among the first three values.
  EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + 6),
            (std::vector<std::string>{"0 0.1", "0 0.3", "0 0.6", "0 0.2", "0 0.3", "0 0.6"}));
}

TEST(MimicryFourTest, OwnCoefficientDrivesItsCharacterToFixation) {
  // Without coupling, an S' of 0.5 for one character of one species fixes it there and
  // leaves the other species at its start (bands 0.1, 0.3, 0.6).
  const std::vector<Edit> no_coupling = {{14, "0"}, {15, "0"}, {16, "0"}, {17, "0"},
                                         {18, "0"}, {19, "0"}, {20, "0"}, {21, "0"}};
  struct Case {
    int row;
    std::vector<double> end;  // parasite bands, host bands, degree of mimesis at t = 500
  };
  // Fixing c in the parasite makes its running sums 0, 0, 1, and mimesis equals the host's
  // frequency of c, 0.3. Fixing b in the host gives 0, 1, 1, and mimesis equals the parasite's
  // frequency of b, 0.2.
  const Case cases[] = {
      {27, {0, 0, 1, 0.1, 0.3, 0.6, 0.3}},  // S'pc
      {24, {0.1, 0.3, 0.6, 0, 1, 1, 0.2}},  // S'hb
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the coefficient of one case out of the next.
    std::vector<Edit> edits = no_coupling;
    edits.push_back({c.row, "0.5"});
    const auto end = PointsAt(RunFigure("IV 2-2", mimicry_four::kFigureIV22, edits), 50);
    for (std::size_t i = 0; i < kPointsPerTime; ++i) {
      EXPECT_NEAR(end[i], c.end[i], 1e-12) << "row " << c.row << " point " << i;
    }
  }
}

TEST(MimicryFourTest, WithoutSelectionTheFrequenciesStayPut) {
  std::vector<Edit> edits;
  for (int row = 14; row <= 21; ++row) edits.push_back({row, "0"});
  const auto run = RunFigure("IV 2-2", mimicry_four::kFigureIV22, edits);
  const auto start = PointsAt(run, 0);
  // Exact equality holds only if equal fitnesses leave the frequencies without any rounding error
  // over 500 generations.
  for (std::size_t t = 1; t <= 50; ++t) EXPECT_EQ(PointsAt(run, t), start) << t;
}

TEST(MimicryFourTest, OneLossForAllCharactersStillChangesTheCourse) {
  // U lowers the fitness of every character alike, but not the coupled terms.
  const auto without = RunFigure("IV 2-2", mimicry_four::kFigureIV22);
  // A loss is subtracted from fitness, so it changes ratios even when it is the same for each
  // character: 1.2 to 1.1 is 1.091, but after a loss of 0.1 it is 1.1 to 1.0, or 1.1. Selection
  // therefore runs at another pace, while the points at time 0 stay equal because no generation
  // has passed.
  const auto with = RunFigure("IV 2-2", mimicry_four::kFigureIV22, {{30, "0.1"}});
  ASSERT_EQ(with.lines.size(), without.lines.size());
  EXPECT_EQ(PointsAt(with, 0), PointsAt(without, 0));
  EXPECT_NE(PointsAt(with, 50), PointsAt(without, 50));
}

TEST(MimicryFourTest, OnlyDegreeOfMimesisDrawsOnePointPerTime) {
  const auto full = RunFigure("IV 2-2", mimicry_four::kFigureIV22);
  const auto only = RunFigure("IV 2-2", mimicry_four::kFigureIV22, {{5, "1"}});
  ASSERT_EQ(only.lines.size(), 51u);
  for (std::size_t t = 0; t <= 50; ++t) {
    // Offset 6 is the "x" that closes each block of seven. Comparing the text shows that hiding
    // the bands leaves the computation itself untouched.
    EXPECT_EQ(only.lines[t], full.lines[kPointsPerTime * t + 6]) << t;
  }
}

}  // namespace
}  // namespace cgene
