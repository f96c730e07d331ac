// Replicates of a sweep: their seeds read and refused, and each replicate as the run of its
// own seed made alone, with that seed in the table and in the picture's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "run/message_sink.h"
#include "sheet/number_text.h"
#include "tests/support/csv_reader.h"
#include "workbench/figure_run.h"
#include "workbench/figure_table.h"
#include "workbench/record/memory_run.h"
#include "workbench/record/run_record.h"
#include "workbench/sweep/replicate_bands.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

using testing::CsvRecord;
using testing::ReadCsv;

const int kII34 = *FindFigure("II 3-4");

TEST(SweptSeedsTest, RangesAndListsGiveTheirSeedsInOrder) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> seeds;
  };
  const Case cases[] = {
      {"1:4", {1, 2, 3, 4}},
      {"7:7", {7}},
      {"4294967294:4294967295", {4294967294u, 4294967295u}},
      {"9,3,200", {9, 3, 200}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseSweptSeeds(c.text);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint32_t>>(parsed))
        << "seeds=" << c.text << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<std::vector<std::uint32_t>>(parsed), c.seeds) << "seeds=" << c.text;
  }
  // Drawn from one seed, they wrap past the largest and stay distinct.
  EXPECT_EQ(ReplicateSeeds(3, 4294967295u), (std::vector<std::uint32_t>{4294967295u, 0, 1}));
}

TEST(SweptSeedsTest, MalformedSeedsSayWhyInOneLine) {
  struct Case {
    std::string text, why;
  };
  const Case cases[] = {
      {"5:1", "run downwards"},
      {"1:10001", "are 10001, more than the 10000 runs a sweep may have"},
      {"0:4294967295", "are 4294967296, more than the 10000"},
      {"1:2:3", "are neither FROM:TO nor S1,S2,..."},
      {"-1:3", "the seed \"-1\" is not a whole number from 0 to 4294967295"},
      {"1,x", "the seed \"x\" is not a whole number"},
      {"1,,2", "the seed \"\" is not a whole number"},
      {"4294967296", "is not a whole number from 0 to 4294967295"},
      {"3,4,3", "the seed 3 is listed twice"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseSweptSeeds(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "seeds=" << c.text;
    const std::string& why = std::get<std::string>(parsed);
    EXPECT_NE(why.find(c.why), std::string::npos) << "seeds=" << c.text << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "seeds=" << c.text;
  }
}

TEST(SweptSeedsTest, ThePlanCountsValuesTimesSeeds) {
  const std::vector<std::string> hundred(100, "20");
  SweepPlan plan{kII34, {}, {{1, hundred}}};
  plan.seeds = ReplicateSeeds(100, 1);
  EXPECT_EQ(SweepPlanRefused(plan), std::nullopt);
  EXPECT_EQ(RunCount(plan), 10'000u);
  plan.seeds.push_back(1000);
  EXPECT_EQ(SweepPlanRefused(plan),
            "a sweep of 10100 runs is more than the 10000 a sweep may have");
  plan.seeds = {5, 6, 5};
  EXPECT_EQ(SweepPlanRefused(plan), "the seed 5 is listed twice");
  // Replicates alone need no swept row.
  EXPECT_EQ(SweepPlanRefused({kII34, {}, {}, {1, 2}}), std::nullopt);
}

// The tidy rows of the figure's run alone with the edits and the seed, as cgene-batch --seed
// makes it: the run column and the ones before it left out.
std::vector<CsvRecord> RunAlone(const std::vector<RowEdit>& edits, std::uint32_t seed) {
  RecordingMessages messages;
  Workbench workbench(messages);
  workbench.LogPoints();
  workbench.Seeds().fixed = seed;
  RunFigureWithEdits(workbench, kII34, edits, {.repeat = Repeat::kAlways});
  std::vector<CsvRecord> rows = ReadCsv(TidyTableOf(workbench));
  rows.erase(rows.begin());
  for (CsvRecord& row : rows) row.erase(row.begin(), row.begin() + 2);
  return rows;
}

// Replicates at each value of a row: the seeds vary fastest, each run is the run of its value
// and its seed made alone, and the table names the seed after the row's value.
TEST(SweepReplicatesTest, EachReplicateIsTheRunOfItsSeedMadeAlone) {
  SweepPlan plan{kII34, {{2, "0.1"}}, {{1, {"20", "40"}}}};
  plan.seeds = {7, 8, 9};
  SweepSettings settings;
  settings.jobs = 4;
  settings.seed = 99;
  auto swept = RunSweep(plan, settings);
  ASSERT_TRUE(std::holds_alternative<SweepResult>(swept)) << std::get<std::string>(swept);
  const SweepResult& result = std::get<SweepResult>(swept);
  const std::vector<CsvRecord> rows = ReadCsv(SweepTable(result));
  WindowState sheet;
  ApplyFigureSetup(sheet, kII34);
  EXPECT_EQ(rows.front(), (CsvRecord{"figure", "run", sheet.Row(1).name, "seed", "series", "curve",
                                     "caption", "marker", "x", "y"}));
  std::size_t next = 1;
  for (std::size_t k = 0; k < RunCount(plan); ++k) {
    const std::string value = k < 3 ? "20" : "40";
    const std::uint32_t seed = plan.seeds[k % 3];
    EXPECT_EQ(result.runs[k].seed, seed) << "run " << k + 1;
    for (const CsvRecord& alone : RunAlone({{2, "0.1"}, {1, value}}, seed)) {
      ASSERT_LT(next, rows.size());
      CsvRecord expected{"Fig. II 3-4", std::to_string(k + 1), value, std::to_string(seed)};
      expected.insert(expected.end(), alone.begin(), alone.end());
      ASSERT_EQ(rows[next++], expected) << "run " << k + 1;
    }
  }
  EXPECT_EQ(next, rows.size());
}

TEST(SweepReplicatesTest, TheRecordKeepsTheSeedsAndOtherSweepsReadAsBefore) {
  RecordingMessages messages;
  Workbench workbench(messages);
  workbench.Seeds().fixed = 3;
  RunFigureWithEdits(workbench, kII34, {});
  RunRecord record = *RecordOfLastRun(workbench);
  const RecordedSweep replicates{{kII34, {}, {}, {3, 1, 2}}, 3, std::nullopt};
  record.sweep = replicates;
  const std::string text = RecordText(record);
  EXPECT_NE(text.find("\"seeds\":[3,1,2]"), std::string::npos) << text;
  const auto read = ParseRecord(text);
  ASSERT_TRUE(std::holds_alternative<RunRecord>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<RunRecord>(read).sweep, replicates);

  record.sweep = RecordedSweep{{kII34, {}, {{1, {"20"}}}}, 3, std::nullopt};
  EXPECT_EQ(RecordText(record).find("seeds"), std::string::npos);
}

// The mean of 100 replicates' end values is the mean of the end values of 100 runs of one seed
// each, summed in the order of the seeds, to the last digit; its band is their sample
// standard deviation; and the summary tells both, and the count, for each series and x.
TEST(SweepReplicatesTest, TheMeanAndBandAreThoseOfTheRunsOfEachSeed) {
  SweepPlan plan{kII34, {}, {}};
  plan.seeds = ReplicateSeeds(100, 7);
  SweepSettings settings;
  settings.jobs = 4;
  auto swept = RunSweep(plan, settings);
  ASSERT_TRUE(std::holds_alternative<SweepResult>(swept)) << std::get<std::string>(swept);
  const SweepResult& result = std::get<SweepResult>(swept);
  const std::vector<ReplicateSeries> bands = ReplicateBands(result);
  ASSERT_EQ(bands.size(), 2u);  // "+" the frequency of C, "o" the ML value
  EXPECT_EQ(bands[0].marker, '+');
  EXPECT_EQ(bands[1].marker, 'o');

  double sum = 0;
  std::vector<double> ends;
  for (std::uint32_t seed = 7; seed < 107; ++seed) {
    const MemoryRun run = RunInMemory(kII34, {}, seed);
    const auto& points = run.points.log.Points();
    // The last "+" point: the frequency of C at the end.
    const auto last = std::find_if(points.rbegin(), points.rend(),
                                   [](const LoggedPoint& point) { return point.marker == '+'; });
    // The end as its data file writes it.
    ends.push_back(AsWritten(last->b));
    sum += AsWritten(last->b);
  }
  const double mean = sum / 100;
  double squares = 0;
  for (const double end : ends) squares += (end - mean) * (end - mean);
  const BandPoint& end = bands[0].points.back();
  EXPECT_EQ(end.mean, mean);
  EXPECT_EQ(end.sd, std::sqrt(squares / 99));
  EXPECT_EQ(end.replicates, 100u);
  EXPECT_GT(end.sd, 0);

  std::string summary;
  WriteReplicateSummary(result, [&summary](std::string_view piece) { summary += piece; });
  const std::vector<CsvRecord> rows = ReadCsv(summary);
  EXPECT_EQ(rows.front(), (CsvRecord{"figure", "seed", "series", "marker", "curve", "caption",
                                     "statistic", "x", "y"}));
  const std::string x = FormatGeneral(end.a);
  const auto row_of = [&](const std::string& statistic) {
    return CsvRecord{"Fig. II 3-4", "", "1", "+", "1", "", statistic, x};
  };
  std::vector<CsvRecord> of_end;
  for (const CsvRecord& row : rows) {
    if (row.size() == 9 && row[2] == "1" && row[7] == x) of_end.push_back(row);
  }
  ASSERT_EQ(of_end.size(), 3u);
  const std::string figures[] = {FormatGeneral(mean), FormatGeneral(end.sd), "100"};
  const std::string statistics[] = {"mean", "sd", "n"};
  for (std::size_t i = 0; i < 3; ++i) {
    CsvRecord expected = row_of(statistics[i]);
    expected.push_back(figures[i]);
    EXPECT_EQ(of_end[i], expected);
  }
}

// Replicates of runs of different lengths: each group's means and bands stand on the family's
// axis, the shorter run's ending where its replicates' markers end.
TEST(SweepReplicatesTest, TheBandsOfRunsOfDifferentLengthsStandOnTheFamilysAxis) {
  SweepPlan plan{kII34, {}, {{1, {"200", "500"}}}};
  plan.seeds = {1, 2};
  SweepSettings settings;
  settings.drawing = Drawing::kKept;
  auto swept = RunSweep(plan, settings);
  ASSERT_TRUE(std::holds_alternative<SweepResult>(swept)) << std::get<std::string>(swept);
  const SweepResult& result = std::get<SweepResult>(swept);
  const float width = result.runs[0].plot.Width();
  const std::vector<DisplayList> bands = BandDrawings(result, width, result.runs[0].plot.Height());
  ASSERT_EQ(bands.size(), 2u);
  const auto right_end = [](std::span<const Shape> shapes) {
    float right = 0;
    for (const Shape& shape : shapes) {
      if (shape.kind == Shape::Kind::kLine) right = std::max({right, shape.x1, shape.x2});
      if (shape.kind == Shape::Kind::kCircle) right = std::max(right, shape.x1);
    }
    return right;
  };
  // The markers of a replicate of 200 generations end two fifths of the way along, an arm's
  // length past their point at most; the mean's line ends at that point.
  const float markers_end = right_end(result.runs[0].plot.Shapes());
  EXPECT_NEAR(right_end(bands[0].Shapes()), width * 200 / 500, 1);
  EXPECT_LE(right_end(bands[0].Shapes()), markers_end);
  EXPECT_GT(markers_end, width * 200 / 500);
  EXPECT_LT(markers_end, width * 200 / 500 + 50);
  EXPECT_NEAR(right_end(bands[1].Shapes()), width, 1);
}

}  // namespace
}  // namespace cgene
