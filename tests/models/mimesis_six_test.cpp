/*
 * Checks Figure IV 2-3, a host and a parasite with six characters each, of which the sheet by
 * default plots only the degree of mimesis. Each test runs the figure with a few edited rows and
 * reads the data lines, either as text or as the flat list that Values returns. When row 5 is 0,
 * each plotted time fills a block of eleven values, parasite first, then host, then mimesis.
 * Comparisons between times rely on that fixed order.
 */
#include "models/mimesis_six.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "models/mimicry_model.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Points;
using testing::RunFigure;

constexpr std::size_t kBandPointsPerTime = 11;  // five "+", five "o", one "x"

// The times are dropped, so a value is found again only by its position: block number times block
// size, plus the offset within the block.
std::vector<double> Values(const testing::FigureRun& run) {
  std::vector<double> values;
  for (const auto& point : Points(run)) values.push_back(point.second);
  return values;
}

TEST(MimesisSixTest, SetupShowsTheDegreeOfMimesisAlone) {
  const auto run = RunFigure("IV 2-3", mimesis_six::kFigureIV23);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(3).value, "6");
  EXPECT_EQ(w.Row(5).value, "1");
  for (int row = 10; row <= 17; ++row) EXPECT_TRUE(w.Row(row).locked) << row;
  for (int row : {6, 9, 18, 23}) EXPECT_FALSE(w.Row(row).locked) << row;
  EXPECT_EQ(w.Row(23).name, "Upx");
  EXPECT_EQ(w.Row(23).max, "0.001");
  EXPECT_TRUE(w.Row(24).name.empty());
  // The caption is stacked with a carriage return between characters, which has to go before it
  // can be compared as a phrase.
  std::string title = w.Label(2).caption;
  std::erase(title, '\r');
  EXPECT_EQ(title, " x=Degree of mimesis");
  EXPECT_FALSE(w.Label(7).visible || w.Label(8).visible);
}

TEST(MimesisSixTest, DefaultsFallFromPointTwoAndRiseAgain) {
  const auto run = RunFigure("IV 2-3", mimesis_six::kFigureIV23);
  EXPECT_TRUE(run.messages.empty());
  ASSERT_EQ(run.lines.size(), 51u);
  EXPECT_EQ(run.lines.front(), "0 0.2");  // 3 * 0.01 + 2 * 0.04 + 0.09
  const auto mimesis = Values(run);
  const auto lowest = std::ranges::min_element(mimesis);
  EXPECT_LT(*lowest, 0.15);
  // Plotted times are ten generations apart, so index 10 is generation 100.
  EXPECT_GT(lowest - mimesis.begin(), 10);  // after the first hundred generations
  EXPECT_GT(mimesis.back(), *lowest + 0.01);
}

TEST(MimesisSixTest, OnlyAAndBOfEachSpeciesMustMakeUpThePointTwo) {
  struct Case {
    std::vector<Edit> edits;
    bool passes;
  };
  const Case cases[] = {
      {{{6, "0.2"}}, false},           // host 0.2 + 0.1 + 0.1 + 0.2 + 0.2 + 0.3
      {{{7, "0"}}, false},             // parasite 0 + 0.1 + ...
      {{{6, "0.2"}, {8, "0"}}, true},  // host 0.2 + 0 + 0.1 + 0.2 + 0.2 + 0.3
  };
  // Characters c to f are locked at 0.1, 0.2, 0.2 and 0.3, which leaves 0.2 for a and b. A species
  // that misses a total of 1 stops the run before anything is drawn.
  for (const Case& c : cases) {
    const auto run = RunFigure("IV 2-3", mimesis_six::kFigureIV23, c.edits);
    const std::string name = "edit of row " + std::to_string(c.edits.front().row);
    if (c.passes) {
      EXPECT_TRUE(run.messages.empty()) << name;
      EXPECT_EQ(run.lines.size(), 51u) << name;
    } else {
      EXPECT_EQ(run.messages, std::vector<std::string>{std::string(mimicry::kSumMessage)}) << name;
      EXPECT_TRUE(run.lines.empty()) << name;
      EXPECT_TRUE(run.plot.Shapes().empty()) << name;
    }
  }
}

TEST(MimesisSixTest, BandsOfBothSpeciesWhenAskedFor) {
  const auto run = RunFigure("IV 2-3", mimesis_six::kFigureIV23, {{5, "0"}});
  ASSERT_EQ(run.lines.size(), kBandPointsPerTime * 51);
  const std::vector<std::string> first(run.lines.begin(), run.lines.begin() + kBandPointsPerTime);
  // The bands are running sums of 0.1, 0.1, 0.1, 0.2 and 0.2. The sixth boundary would be 1 and is
  // not plotted, so five values describe six characters.
  EXPECT_EQ(first, (std::vector<std::string>{"0 0.1", "0 0.2", "0 0.3", "0 0.5", "0 0.7", "0 0.1",
                                             "0 0.2", "0 0.3", "0 0.5", "0 0.7", "0 0.2"}));
}

TEST(MimesisSixTest, ASpeciesWithoutCouplingKeepsItsFrequencies) {
  // Shx = 0 leaves the host's characters equally fit, Spx = 0 the parasite's; with both at 0
  // the degree of mimesis stays at 0.2.
  struct Case {
    std::vector<Edit> edits;
    bool parasite_stays;
    bool host_stays;
  };
  const Case cases[] = {
      {{{5, "0"}, {18, "0"}}, false, true},
      {{{5, "0"}, {19, "0"}}, true, false},
      {{{5, "0"}, {18, "0"}, {19, "0"}}, true, true},
  };
  for (const Case& c : cases) {
    const auto values = Values(RunFigure("IV 2-3", mimesis_six::kFigureIV23, c.edits));
    ASSERT_EQ(values.size(), kBandPointsPerTime * 51);
    const auto end = values.end() - kBandPointsPerTime;
    const std::string name = "edits " + std::to_string(c.edits.size());
    // The last block is compared with the first bit for bit, so an uncoupled species may not drift
    // even by rounding. A false flag is tested too: the species that keeps its coupling must have
    // moved.
    EXPECT_EQ(std::equal(end, end + 5, values.begin()), c.parasite_stays) << name;
    EXPECT_EQ(std::equal(end + 5, end + 10, values.begin() + 5), c.host_stays) << name;
    if (c.parasite_stays && c.host_stays) {
      EXPECT_NEAR(values.back(), 0.2, 1e-14);
    }
  }
}

}  // namespace
}  // namespace cgene
