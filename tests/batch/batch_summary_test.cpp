// cgene-batch's summary of a sweep: the point of each run and series that the statistic picks,
// the same as the sweep's table read by hand, and its command line refused where it is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/batch_runner.h"
#include "tests/support/csv_reader.h"
#include "tests/support/figure_harness.h"

namespace cgene {
namespace {

using testing::CsvRecord;
using testing::ReadCsv;
using testing::ReadFile;
using testing::TempDir;

using Outcome = testing::BatchOutcome;

class BatchSummaryTest : public ::testing::Test {
 protected:
  Outcome Batch(const std::vector<std::string>& args) {
    return testing::RunBatchIn(CGENE_BATCH_PROGRAM, dir_, args);
  }

  std::vector<CsvRecord> Records(const std::string& name) {
    return ReadCsv(ReadFile(dir_.Path(name)));
  }

  TempDir dir_;
};

// The summary's rows as the sweep's table gives them, read by hand: for every run and every
// (marker, curve) in the order the run first draws it, the first row whose y is above the
// level, or empty x and y when there is none.
std::vector<CsvRecord> FirstAboveByHand(const std::vector<CsvRecord>& table, double level) {
  // figure, run, S for curve 1, series, curve, caption, marker, x, y; the series are numbered
  // here again from the order in which each run first draws its (marker, curve) pairs.
  std::vector<CsvRecord> rows;
  std::map<std::pair<std::string, std::string>, std::size_t> series_of_run;
  std::string run;
  for (std::size_t r = 1; r < table.size(); ++r) {
    const CsvRecord& point = table[r];
    if (point[1] != run) {
      run = point[1];
      series_of_run.clear();
    }
    const auto [found, added] =
        series_of_run.try_emplace({point[6], point[4]}, series_of_run.size() + 1);
    if (added) {
      rows.push_back({point[0], point[2], std::to_string(found->second), point[6], point[4],
                      point[5], "first-above=0.5", "", ""});
    }
    CsvRecord& row = rows[rows.size() - series_of_run.size() + found->second - 1];
    if (row[7].empty() && std::stod(point[8]) > level) {
      row[7] = point[7];
      row[8] = point[8];
    }
  }
  return rows;
}

TEST_F(BatchSummaryTest, FirstAboveIsTheGenerationAtWhichEachRunPassesTheLevel) {
  const Outcome outcome =
      Batch({"--sweep", "5=0.001:0.5:50:log", "--summary", "t.csv", "--statistic",
             "first-above=0.5", "--csv", "table.csv", "I 2-1", "1=20000", "2=2", "3=1"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<CsvRecord> summary = Records("t.csv");
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary[0], (CsvRecord{"figure", "S for curve 1", "series", "marker", "curve",
                                   "caption", "statistic", "x", "y"}));
  const std::vector<CsvRecord> rows(summary.begin() + 1, summary.end());
  EXPECT_EQ(rows, FirstAboveByHand(Records("table.csv"), 0.5));
  EXPECT_EQ(rows.size(), 50u);  // one series a run
  // The strongest selection passes the level, and the generation falls as S grows.
  ASSERT_FALSE(rows.back()[7].empty());
  EXPECT_LT(std::stod(rows.back()[7]), std::stod(rows[rows.size() / 2][7]));
}

TEST_F(BatchSummaryTest, ARunThatNeverPassesTheLevelHasNoPoint) {
  ASSERT_EQ(Batch({"--sweep", "5=0.001,0.5", "--summary", "t.csv", "--statistic", "first-above=0.5",
                   "I 2-1", "1=20", "3=1"})
                .status,
            0);
  const std::vector<CsvRecord> summary = Records("t.csv");
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[1][7] + summary[1][8], "");  // S = 0.001: 20 generations are too few
  EXPECT_NE(summary[2][7], "");
}

TEST_F(BatchSummaryTest, TheEndIsTheStatisticUnlessTold) {
  ASSERT_EQ(Batch({"--sweep", "5=0.01,0.1", "--summary", "end.csv", "--csv", "table.csv", "I 2-1",
                   "1=30", "3=1"})
                .status,
            0);
  const std::vector<CsvRecord> summary = Records("end.csv");
  const std::vector<CsvRecord> table = Records("table.csv");
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[1][6], "end");
  // The second run's last point is the table's last row.
  EXPECT_EQ(CsvRecord(summary[2].end() - 2, summary[2].end()),
            CsvRecord(table.back().end() - 2, table.back().end()));
}

#ifdef CGENE_WITH_VIEW
TEST_F(BatchSummaryTest, ThePictureOfASummaryReplaysItsSweep) {
  ASSERT_EQ(
      Batch({"--seed", "7", "--sweep", "1=100,200", "--sweep", "5=0.0001,0.1", "--summary",
             "grid.csv", "--statistic", "max", "--png", "grid.png", "--svg", "grid.svg", "II 3-4"})
          .status,
      0);
  for (const char* picture : {"grid.png", "grid.svg"}) {
    const Outcome replayed =
        Batch({"--replay", picture, "--summary", "again.csv", "--statistic", "max"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(ReadFile(dir_.Path("again.csv")), ReadFile(dir_.Path("grid.csv"))) << picture;
  }
  // The summary's words are in the picture's drawing.
  EXPECT_NE(ReadFile(dir_.Path("grid.svg")).find("y of max against Number of generations"),
            std::string::npos);
}
#endif

TEST_F(BatchSummaryTest, AWrongSummaryIsAUsageErrorAndWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string why;
  };
  const Case cases[] = {
      {{"--sweep", "5=0.1,0.2", "--summary", "t.csv", "--statistic", "mean", "I 2-1"},
       "the statistic \"mean\" is none of end, max, min, first-above=LEVEL and "
       "first-below=LEVEL"},
      {{"--sweep", "5=0.1,0.2", "--summary", "t.csv", "--statistic", "first-below=x", "I 2-1"},
       "the level \"x\" of first-below is not a number"},
      {{"--sweep", "5=0.1,0.2", "--summary", "t.csv", "--statistic", "first-above", "I 2-1"},
       "the statistic first-above needs a level: first-above=LEVEL"},
      {{"--sweep", "5=0.1,0.2", "--statistic", "max", "I 2-1"},
       "--statistic chooses the statistic of --summary"},
      {{"--summary", "t.csv", "I 2-1"},
       "--summary summarises a sweep: it goes with --sweep or --replay"},
      {{"--sweep", "5=0.1,0.2", "--summary", "t.csv", "--csv", "t.csv", "I 2-1"},
       "--csv \"t.csv\" and --summary \"t.csv\" name one file"},
      {{"--all", "folder", "--summary", "t.csv"}, "--all takes only --seed"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Batch(c.args);
    EXPECT_EQ(outcome.status, 2) << c.why;
    EXPECT_NE(outcome.err.find(c.why), std::string::npos) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("t.csv"))) << c.why;
  }
}

}  // namespace
}  // namespace cgene
