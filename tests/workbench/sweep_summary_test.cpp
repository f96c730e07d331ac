// The summary of a sweep: its statistics read and refused, the point each picks of a series,
// and the summary of a sweep's runs the same as the summary of its tidy table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sheet/number_text.h"
#include "tests/support/csv_reader.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/summary_picture.h"
#include "workbench/sweep/summary_statistic.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/sweep/sweep_summary.h"

namespace cgene {
namespace {

using testing::CsvRecord;
using testing::ReadCsv;

SummaryStatistic Parsed(const std::string& text) {
  const auto parsed = ParseStatistic(text);
  if (const auto* why = std::get_if<std::string>(&parsed)) ADD_FAILURE() << text << ": " << *why;
  return std::get_if<SummaryStatistic>(&parsed) ? std::get<SummaryStatistic>(parsed)
                                                : SummaryStatistic{};
}

TEST(SummaryStatisticTest, AStatisticIsReadAndNamedWithItsLevelInTheGeneralFormat) {
  struct Case {
    std::string text, name;
  };
  const Case cases[] = {
      {"end", "end"},
      {"max", "max"},
      {"min", "min"},
      {"first-above=0.5", "first-above=0.5"},
      {"first-above=0.50", "first-above=0.5"},
      {"first-below=-1E-3", "first-below=-0.001"},
      {"first-below=0", "first-below=0"},
  };
  for (const Case& c : cases) EXPECT_EQ(StatisticName(Parsed(c.text)), c.name) << c.text;
}

TEST(SummaryStatisticTest, AStatisticThatIsNoneOfThemSaysWhyInOneLine) {
  struct Case {
    std::string text, why;
  };
  const Case cases[] = {
      {"mean",
       "the statistic \"mean\" is none of end, max, min, first-above=LEVEL and "
       "first-below=LEVEL"},
      {"", "the statistic \"\" is none of"},
      {"first-above", "the statistic first-above needs a level: first-above=LEVEL"},
      {"first-below=", "the level \"\" of first-below is not a number"},
      {"first-above=half", "the level \"half\" of first-above is not a number"},
      {"first-above=inf", "the level \"inf\" of first-above is not a number"},
      {"first-above= 0.5", "the level \" 0.5\" of first-above is not a number"},
      {"max=1", "the statistic max takes no level"},
      {"first-above=1\nx", "the level \"1\\nx\" of first-above is not a number"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseStatistic(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed).substr(0, c.why.size()), c.why) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed).find('\n'), std::string::npos) << c.text;
  }
}

TEST(SummaryStatisticTest, EachStatisticPicksItsPointOfTheSeries) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string statistic;
    std::vector<double> ys;
    std::optional<std::size_t> picked;
  };
  const Case cases[] = {
      {"end", {3, 1, 2}, 2},
      {"end", {3, 1, kNan}, 2},  // the last point as it stands
      {"max", {1, 3, 2, 3}, 1},  // the first of a tie
      {"min", {2, 0, 1, 0}, 1},
      {"max", {kNan, 1, kNan, 2}, 3},  // a y that is no number is passed over
      {"max", {kNan, kNan}, std::nullopt},
      {"min", {0.0, -0.0}, 0},                       // -0 ties with 0
      {"first-above=0.5", {0.1, 0.5, 0.6, 0.7}, 2},  // at the level is not above it
      {"first-above=0.5", {0.9, 0.1, 0.6}, 0},       // a series that starts above it
      {"first-above=0.5", {0.1, 0.5, 0.2}, std::nullopt},
      {"first-below=0.5", {0.9, 0.5, 0.4}, 2},
      {"first-below=0.5", {0.9, kNan, 0.6}, std::nullopt},
  };
  for (const Case& c : cases) {
    SeriesPick pick(Parsed(c.statistic));
    for (std::size_t i = 0; i < c.ys.size(); ++i) pick.Add(i, c.ys[i]);
    EXPECT_EQ(pick.Picked(), c.picked) << c.statistic << " of " << ::testing::PrintToString(c.ys);
  }
}

SweepResult SweepOf(const SweepPlan& plan) {
  SweepSettings settings;
  settings.seed = 5;
  auto result = RunSweep(plan, settings);
  if (const auto* why = std::get_if<std::string>(&result)) ADD_FAILURE() << *why;
  return std::get_if<SweepResult>(&result) ? std::get<SweepResult>(std::move(result))
                                           : SweepResult{};
}

// A grid over IV 2-2, whose runs draw seven series side by side, their curves interleaved.
TEST(SweepSummaryTest, TheSummaryOfTheRunsIsTheSummaryOfTheirTidyTable) {
  const SweepPlan plan{
      *FindFigure("IV 2-2"), {{1, "60"}}, {{14, {"0.05", "0.3"}}, {15, {"0.1", "0.4"}}}};
  const SweepResult result = SweepOf(plan);
  const std::string table = SweepTable(result);
  for (const char* statistic : {"end", "max", "min", "first-above=0.3", "first-below=0.15"}) {
    const std::string from_runs = SummaryTable(SummariseSweep(result, Parsed(statistic)));
    const auto from_table = SummariseSweepTable(table, Parsed(statistic));
    ASSERT_TRUE(std::holds_alternative<SweepSummary>(from_table)) << statistic;
    EXPECT_EQ(SummaryTable(std::get<SweepSummary>(from_table)), from_runs) << statistic;

    const std::vector<CsvRecord> rows = ReadCsv(from_runs);
    ASSERT_EQ(rows.size(), 1 + 4 * 7u) << statistic;
    EXPECT_EQ(rows[0], (CsvRecord{"figure", "Sha", "Spa", "series", "marker", "curve", "caption",
                                  "statistic", "x", "y"}));
    EXPECT_EQ(rows[1][3], "1");
    EXPECT_EQ(rows[7][3], "7");
    EXPECT_EQ(rows[8][1] + " " + rows[8][2], "0.05 0.4");
  }
}

TEST(SweepSummaryTest, ATableThatIsNoSweepsIsRefused) {
  const auto drawn = SummariseSweepTable(
      "figure,run,curve,caption,marker,x,y\r\nFig. I 2-1,drawn,1,,+,0,0.5\r\n", {});
  ASSERT_TRUE(std::holds_alternative<std::string>(drawn));
  EXPECT_EQ(std::get<std::string>(drawn),
            "the tidy table is no sweep's: its runs are not numbered");
  const auto damaged = SummariseSweepTable("figure,run,curve\r\n", {});
  ASSERT_TRUE(std::holds_alternative<std::string>(damaged));
  EXPECT_EQ(std::get<std::string>(damaged), "the tidy table has no column x");
}

// A summary of runs with the given swept values and one series each, its statistic's point
// at y (none: not picked).
SweepSummary SummaryOf(
    std::vector<std::string> columns,
    const std::vector<std::pair<std::vector<std::string>, std::optional<double>>>& runs) {
  SweepSummary summary{"Fig. I 2-1", std::move(columns), "max", {}};
  for (const auto& [values, y] : runs) {
    SeriesSummary series{1, "+", 1, "", std::nullopt};
    if (y) series.point = SummaryPoint{0, *y, "0", FormatGeneral(*y)};
    summary.runs.push_back({values, {series}});
  }
  return summary;
}

TEST(SummaryPictureTest, ALineJoinsTheRunsOfASeriesAndBreaksWhereNoPointIsPicked) {
  const SweepSummary summary =
      SummaryOf({"S"}, {{{"0.1"}, 1.0}, {{"0.2"}, 2.0}, {{"0.3"}, std::nullopt}, {{"0.4"}, 3.0}});
  const SummaryPicture picture = LayOutSummary(summary, 7635, 5835);
  EXPECT_TRUE(picture.cells.empty());
  // The frame, the ticks and the crosses are upright; the one slanted line joins the first
  // point to the second, and none joins the fourth, past the run without a point.
  const auto slanted =
      std::count_if(picture.lines.begin(), picture.lines.end(),
                    [](const auto& line) { return line.x1 != line.x2 && line.y1 != line.y2; });
  EXPECT_EQ(slanted, 1);
  ASSERT_EQ(picture.legend.size(), 2u);
  EXPECT_EQ(picture.legend[1].text, "+ 1");
  EXPECT_FALSE(picture.bar);
}

TEST(SummaryPictureTest, AGridIsAHeatMapWithACellForEveryRunThatHasAPoint) {
  const SweepSummary summary = SummaryOf({"N", "S"}, {{{"100", "0.1"}, 1.0},
                                                      {{"100", "0.2"}, std::nullopt},
                                                      {{"200", "0.1"}, 3.0},
                                                      {{"200", "0.2"}, 2.0}});
  const SummaryPicture picture = LayOutSummary(summary, 7635, 5835);
  ASSERT_EQ(picture.cells.size(), 3u);
  EXPECT_EQ(picture.cells[0].colour, Viridis(0));  // the lowest value
  EXPECT_EQ(picture.cells[1].colour, Viridis(1));  // the highest
  EXPECT_EQ(picture.cells[2].colour, Viridis(0.5));
  EXPECT_LT(picture.cells[0].left, picture.cells[1].left);  // N grows to the right
  EXPECT_GT(picture.cells[0].top, picture.cells[2].top);    // S = 0.1 below S = 0.2
  ASSERT_TRUE(picture.bar);
  EXPECT_EQ(picture.bar->low + " " + picture.bar->high, "1 3");
  EXPECT_EQ(picture.legend.back().text, "no cell: no point picked");
}

}  // namespace
}  // namespace cgene
