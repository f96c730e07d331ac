#include "models/two_defences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::Edit;
using testing::Markers;
using testing::RunFigure;

// Every time point plots three lines in this order: C, D and Pn.
struct Series {
  std::vector<double> c, d, pn;
};

Series SplitSeries(const testing::FigureRun& run) {
  auto s = testing::InterleavedSeries(run, 3);
  return {std::move(s[0]), std::move(s[1]), std::move(s[2])};
}

TEST(TwoDefencesTest, SetupNamesTheThreeSeriesAndTakesC0AsAFraction) {
  const auto run = RunFigure("III 2-2", two_defences::kFigureIII22);
  const WindowState& w = run.window;
  EXPECT_EQ(w.Row(3).name, "C(0)");
  EXPECT_FALSE(w.Row(3).HasIntegerMark());
  EXPECT_TRUE(w.Row(1).HasIntegerMark());
  EXPECT_TRUE(w.Row(2).HasIntegerMark());
  EXPECT_EQ(w.Row(12).name, "Ud");
  EXPECT_TRUE(w.Row(13).name.empty());
  for (int row = 1; row <= kRowCount; ++row) EXPECT_FALSE(w.Row(row).locked) << "row " << row;
  EXPECT_EQ(w.Label(2).caption, " \r \r \r \r \r \r \r \r+\r=\rC");
  EXPECT_EQ(w.Label(7).caption, " \r \r \r \r \r \r \r \ro\r=\rD");
  EXPECT_EQ(w.Label(8).caption, " \r \r \r \r \r \r \r \rx\r=\rP\rn");
  for (int label : {2, 7, 8}) EXPECT_TRUE(w.Label(label).visible) << "label " << label;
  for (int label = 9; label <= 12; ++label) EXPECT_FALSE(w.Label(label).visible) << label;

  // Without the integer mark an edited C(0) keeps its fraction.
  const auto edited = RunFigure("III 2-2", two_defences::kFigureIII22, {{3, "0.35"}});
  EXPECT_EQ(edited.window.Row(3).value, "0.35");
  EXPECT_EQ(edited.lines.front(), "0 0.35");
}

TEST(TwoDefencesTest, DefaultsRaiseBothDefencesWhileTheExposureFalls) {
  const auto run = RunFigure("III 2-2", two_defences::kFigureIII22);
  ASSERT_EQ(run.lines.size(), 3u * 51u);
  EXPECT_EQ(run.lines[0], "0 0.4");
  EXPECT_EQ(run.lines[1], "0 0.5");
  EXPECT_EQ(run.lines[2], "0 0.55");
  EXPECT_EQ(run.lines[150], "500 0.632946763367941");
  EXPECT_EQ(run.lines[151], "500 0.677149698758639");
  EXPECT_EQ(run.lines[152], "500 0.345075518751114");
  std::string markers;
  for (int p = 0; p < 51; ++p) markers += "+ox";
  EXPECT_EQ(Markers(run.plot), markers);

  const Series s = SplitSeries(run);
  for (std::size_t p = 1; p < s.c.size(); ++p) {
    EXPECT_GT(s.c[p], s.c[p - 1]) << "point " << p;
    EXPECT_GT(s.d[p], s.d[p - 1]) << "point " << p;
    EXPECT_LT(s.pn[p], s.pn[p - 1]) << "point " << p;
  }
  EXPECT_TRUE(run.messages.empty());
}

TEST(TwoDefencesTest, EachCrossTermWorksThroughTheOtherGenesM) {
  // Selection and loss are switched off but for one cross term S' and one M.
  const std::vector<Edit> quiet = {{5, "0"}, {6, "0"},  {7, "0"},  {8, "0"},
                                   {9, "0"}, {10, "0"}, {11, "0"}, {12, "0"}};
  struct Case {
    std::vector<Edit> edits;
    bool c_rises;
    bool d_rises;
  };
  const Case cases[] = {
      {{{7, "0.5"}, {10, "0.001"}}, true, false},  // S'c with Md drives C
      {{{7, "0.5"}, {9, "0.001"}}, false, false},  // S'c with Mc drives nothing
      {{{8, "0.5"}, {9, "0.001"}}, false, true},   // S'd with Mc drives D
      {{{8, "0.5"}, {10, "0.001"}}, false, false},
  };
  for (const Case& c : cases) {
    std::vector<Edit> edits = quiet;
    edits.insert(edits.end(), c.edits.begin(), c.edits.end());
    const Series s = SplitSeries(RunFigure("III 2-2", two_defences::kFigureIII22, edits));
    const std::string name =
        "S' row " + std::to_string(c.edits[0].row) + ", M row " + std::to_string(c.edits[1].row);
    EXPECT_EQ(s.c.back() > s.c.front(), c.c_rises) << name;
    EXPECT_EQ(s.c.back() == s.c.front(), !c.c_rises) << name;
    EXPECT_EQ(s.d.back() > s.d.front(), c.d_rises) << name;
    EXPECT_EQ(s.d.back() == s.d.front(), !c.d_rises) << name;
  }
}

TEST(TwoDefencesTest, BothGenesAreSelectedByTheExposureAtTheStartOfTheGeneration) {
  // With equal starts and coefficients C and D stay equal only if D's update does not see
  // the C of the same generation.
  const Series s = SplitSeries(RunFigure("III 2-2", two_defences::kFigureIII22, {{4, "0.4"}}));
  for (std::size_t p = 0; p < s.c.size(); ++p) EXPECT_EQ(s.c[p], s.d[p]) << "point " << p;
  // The Pn drawn at t belongs to the last generation's start: the C and D beside it have
  // risen since, so their own exposure is lower.
  EXPECT_EQ(s.pn[0], 0.6);
  for (std::size_t p = 1; p < s.c.size(); ++p) {
    EXPECT_GT(s.pn[p], (1 - s.c[p] / 2) - s.d[p] / 2) << "point " << p;
  }
}

TEST(TwoDefencesTest, WithoutDefenceGenesNothingChanges) {
  const Series s =
      SplitSeries(RunFigure("III 2-2", two_defences::kFigureIII22, {{3, "0"}, {4, "0"}}));
  ASSERT_EQ(s.c.size(), 51u);
  for (std::size_t p = 0; p < s.c.size(); ++p) {
    EXPECT_EQ(s.c[p], 0.0) << "point " << p;
    EXPECT_EQ(s.d[p], 0.0) << "point " << p;
    EXPECT_EQ(s.pn[p], 1.0) << "point " << p;
  }
}

TEST(TwoDefencesTest, WithoutSelectionBothGenesDecayGeometrically) {
  const Series s = SplitSeries(RunFigure("III 2-2", two_defences::kFigureIII22,
                                         {{5, "0"}, {6, "0"}, {7, "0"}, {8, "0"}, {12, "0.0005"}}));
  for (std::size_t p = 0; p < s.c.size(); ++p) {
    const double generations = 10.0 * static_cast<double>(p);
    EXPECT_NEAR(s.c[p], 0.4 * std::pow(1 - 0.001, generations), 1e-14) << "point " << p;
    EXPECT_NEAR(s.d[p], 0.5 * std::pow(1 - 0.0005, generations), 1e-14) << "point " << p;
    if (p > 0) {
      EXPECT_GT(s.pn[p], s.pn[p - 1]) << "point " << p;
    }
  }
}

TEST(TwoDefencesTest, StepBeyondTheRunDrawsTheStartOnly) {
  const auto run = RunFigure("III 2-2", two_defences::kFigureIII22, {{1, "5"}});
  EXPECT_EQ(run.lines, (std::vector<std::string>{"0 0.4", "0 0.5", "0 0.55"}));
}

}  // namespace
}  // namespace cgene
