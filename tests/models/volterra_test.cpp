#include "models/volterra.h"

#include <gtest/gtest.h>

#include "run/run_stopped.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::RunFigure;

// Every time point plots three lines in this order: hosts, parasites, the defence gene.
struct Series {
  std::vector<double> hosts, parasites, defence;
};

Series SplitSeries(const testing::FigureRun& run) {
  auto s = testing::InterleavedSeries(run, 3);
  return {std::move(s[0]), std::move(s[1]), std::move(s[2])};
}

TEST(VolterraTest, SetupShowsThreeScaleColumnsAndMarksYoAsInteger) {
  const auto run = RunFigure("III 1-2", volterra::kFigureIII12);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(3).name, "Xo");
  EXPECT_TRUE(w.Row(7).HasIntegerMark());
  EXPECT_FALSE(w.Row(8).HasIntegerMark());
  EXPECT_EQ(w.Row(12).value, "0.001");
  EXPECT_EQ(w.Label(1).caption, "a\r/\rb");
  EXPECT_EQ(w.Label(2).caption, " \r \r \r \r \r \r \r \r+\r=\rX");
  EXPECT_EQ(w.Label(7).caption, " \r \r \r \r \r \r \r \ro\r=\rY");
  EXPECT_EQ(w.Label(8).caption, " \r \r \r \r \r \r \r \rx\r=\rK");
  EXPECT_EQ(w.Label(11).caption, "a\r/\rb");
  EXPECT_EQ(w.Label(12).caption, "1");
  for (int label = 1; label <= 12; ++label) EXPECT_TRUE(w.Label(label).visible) << label;
}

TEST(VolterraTest, DefaultsDrawFiftyTimePointsFromTheInitialState) {
  const auto run = RunFigure("III 1-2", volterra::kFigureIII12);
  ASSERT_EQ(run.lines.size(), 3u * 50u);
  EXPECT_EQ(run.lines[0], "1 0.5");  // 10000 hosts on the scale a/b = 20000
  EXPECT_EQ(run.lines[1], "1 0.05");
  EXPECT_EQ(run.lines[2], "1 0.8");
  EXPECT_EQ(run.lines[3], "11 0.6591");
  EXPECT_EQ(run.lines[147], "491 0.4263");
  EXPECT_EQ(run.lines[148], "491 0.24435");
  EXPECT_EQ(run.lines[149], "491 0.827231964950814");
  // "+", "o" and "x": two lines, a circle, two lines.
  const auto& shapes = run.plot.Shapes();
  ASSERT_EQ(shapes.size(), 5u * 50u);
  EXPECT_EQ(shapes[2].kind, Shape::Kind::kCircle);
  EXPECT_TRUE(run.messages.empty());
}

TEST(VolterraTest, WithoutContactsHostsSettleAt19995AndParasitesAt4) {
  const auto series =
      SplitSeries(RunFigure("III 1-2", volterra::kFigureIII12, {{6, "0"}, {9, "0"}}));
  EXPECT_EQ(series.hosts.back() * 20000, 19995);
  EXPECT_EQ(series.parasites.back() * 20000, 4);
  EXPECT_EQ(series.parasites[series.parasites.size() - 10] * 20000, 4);
}

TEST(VolterraTest, WithoutAnEquilibriumTheScaleIsTwiceTheInitialHosts) {
  const std::vector<Edit> cases[] = {{{3, "30000"}, {4, "0"}}, {{3, "30000"}, {5, "0"}}};
  for (const auto& edits : cases) {
    const auto run = RunFigure("III 1-2", volterra::kFigureIII12, edits);
    EXPECT_EQ(run.lines[0], "1 0.5") << "row " << edits[1].row << " = 0";
  }
}

TEST(VolterraTest, DefenceGene) {
  // Without the gene K stays 0; without its loss it rises all the run.
  const auto absent = SplitSeries(RunFigure("III 1-2", volterra::kFigureIII12, {{10, "0"}}));
  for (double k : absent.defence) EXPECT_EQ(k, 0.0);
  const auto kept = SplitSeries(RunFigure("III 1-2", volterra::kFigureIII12, {{12, "0"}}));
  for (std::size_t p = 1; p < kept.defence.size(); ++p) {
    EXPECT_GT(kept.defence[p], kept.defence[p - 1]) << "point " << p;
  }
}

TEST(VolterraTest, ParasitesGoneForGoodLeaveTheHostsToTheLogistic) {
  // e = 0.999: the parasites die out within the first ten generations and never recover.
  const auto series = SplitSeries(RunFigure("III 1-2", volterra::kFigureIII12, {{8, "0.999"}}));
  for (std::size_t p = 1; p < series.parasites.size(); ++p) {
    EXPECT_EQ(series.parasites[p], 0.0) << "point " << p;
  }
  EXPECT_EQ(series.hosts.back() * 20000, 19995);
}

TEST(VolterraTest, AStepBeyondTheRunLengthDrawsOneTimePoint) {
  const auto run = RunFigure("III 1-2", volterra::kFigureIII12, {{1, "10"}, {2, "10"}});
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[0], "1 0.5");
}

TEST(VolterraTest, AnInitialHostNumberBeyondSixteenBitsRuns) {
  const auto run = RunFigure("III 1-2", volterra::kFigureIII12, {{3, "50000"}});
  EXPECT_TRUE(run.messages.empty());
  ASSERT_EQ(run.lines.size(), 3u * 50u);
  EXPECT_EQ(run.lines[0], "1 1");  // 50000 hosts lie above a/b and are clamped to the top
  EXPECT_EQ(run.window.Label(6).caption, "500");
}

TEST(VolterraTest, HostsLeavingThe32BitRangeEndTheRunKeepingItsLines) {
  struct Case {
    std::vector<Edit> edits;
    std::size_t lines;
  };
  const Case cases[] = {
      // No crowding and no parasites: X doubles nearly every generation and passes 2^31 in
      // the 18th, between the second and the third time point.
      {{{4, "0.999"}, {5, "0"}, {6, "0"}, {9, "0"}}, 6},
      // b X far above 1 + a: the hosts turn negative and then diverge.
      {{{3, "50000"}, {5, "0.0001"}}, 3},
  };
  for (const Case& c : cases) {
    const auto run = RunFigure("III 1-2", volterra::kFigureIII12, c.edits);
    EXPECT_EQ(run.messages, std::vector<std::string>{kIntegerRangeMessage});
    EXPECT_EQ(run.lines.size(), c.lines);
    for (const auto& line : run.lines) EXPECT_EQ(line.find("<no CR LF>"), std::string::npos);
  }
}

TEST(VolterraTest, AStepThatDoesNotAdvanceEndsTheRunWithAMessage) {
  // Typed into the sheet without leaving the box, so the step's minimum does not apply.
  const auto run = RunFigure("III 1-2", volterra::kFigureIII12, {{2, "-1", false}});
  EXPECT_EQ(run.messages, std::vector<std::string>{kStalledStepMessage});
  EXPECT_EQ(run.plot.Shapes().size(), 5u);  // the first time point only
}

}  // namespace
}  // namespace cgene
