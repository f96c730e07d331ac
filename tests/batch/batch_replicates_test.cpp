// cgene-batch's replicates of the random figure: --replicates N --seed S and --sweep seed=...,
// each replicate the run of its seed alone, and a picture that replays them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sheet/number_text.h"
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

// Runs the batch program as a separate command, reads back the CSV files it leaves in the
// fixture's directory, and compares those tables with each other. Most checks set one command line
// against another that must tell the same story: replicates against single runs, a summary against
// sums taken by hand, a replayed picture against the table written beside it. Batch has to come
// before Read, since Read only picks up what a run has written to dir_. The last test goes the
// other way and expects refusals that leave the directory empty.
class BatchReplicatesTest : public ::testing::Test {
 protected:
  Outcome Batch(const std::vector<std::string>& args) {
    return testing::RunBatchIn(CGENE_BATCH_PROGRAM, dir_, args);
  }
  std::string Read(const std::string& name) { return ReadFile(dir_.Path(name)); }

  // googletest builds a new fixture for each test, so this object is not shared between tests.
  // Within one test it is, and a later run may reuse a file name, as one.csv is in the loop over
  // seeds.
  TempDir dir_;
};

// The rows of a table from its `from`-th column on: what a replicate and the run of its seed
// alone have in common.
std::vector<CsvRecord> RowsFrom(const std::vector<CsvRecord>& rows, std::size_t from) {
  std::vector<CsvRecord> tails;
  // Needs from to be no larger than the row's size, as begin() + from is not checked.
  for (const CsvRecord& row : rows) tails.emplace_back(row.begin() + from, row.end());
  return tails;
}

TEST_F(BatchReplicatesTest, ReplicatesAreTheRunsOfTheirSeedsAndTheirPictureReplays) {
  std::vector<std::string> args = {"--replicates", "100", "--seed", "7", "--csv", "r.csv"};
#ifdef CGENE_WITH_VIEW
  // The picture is asked for only in builds with the view, the same condition that guards its
  // replay further down.
  args.insert(args.end(), {"--png", "r.png"});
#endif
  args.push_back("II 3-4");
  ASSERT_EQ(Batch(args).status, 0);
  const std::vector<CsvRecord> table = ReadCsv(Read("r.csv"));
  ASSERT_EQ(table.front(),
            (CsvRecord{"figure", "run", "seed", "series", "curve", "caption", "marker", "x", "y"}));
  // One group of rows per replicate. Runs are numbered from 1, so run 1 goes to index 0, and at()
  // throws on a run number beyond 100.
  std::vector<std::vector<CsvRecord>> of_run(100);
  for (std::size_t r = 1; r < table.size(); ++r) {
    const std::size_t run = std::stoul(table[r][1]);
    // Run 1 has seed 6 + 1 = 7 and run 100 has seed 106.
    ASSERT_EQ(table[r][2], std::to_string(6 + run)) << "the seeds are 7, 8, ...";
    of_run.at(run - 1).push_back(table[r]);
  }
  std::set<std::vector<CsvRecord>> distinct;
  std::map<std::string, double> sum_of_ends;  // by marker, over the single runs in seed order
  for (std::size_t k = 0; k < 100; ++k) {
    const std::string seed = std::to_string(7 + k);
    ASSERT_EQ(Batch({"--seed", seed, "--csv", "one.csv", "II 3-4"}).status, 0);
    std::vector<CsvRecord> alone = ReadCsv(Read("one.csv"));
    // The header goes, because of_run was filled from row 1 on and holds none.
    alone.erase(alone.begin());
    // A replicate's row starts with figure, run and seed, a single run's with figure and seed
    // only. Dropping 3 and 2 columns leaves both starting at series.
    ASSERT_EQ(RowsFrom(of_run[k], 3), RowsFrom(alone, 2)) << "seed " << seed;
    distinct.insert(RowsFrom(alone, 2));
    std::map<std::string, double> end_of;
    // Later rows overwrite earlier ones, so what stays for each marker is the y of its last point.
    for (const CsvRecord& point : alone) end_of[point[5]] = std::stod(point[7]);
    // Floating-point addition depends on order. Adding in seed order matters because the mean is
    // later compared as text, to the last digit.
    for (const auto& [marker, end] : end_of) sum_of_ends[marker] += end;
  }
  // A set drops equal tables, so 100 entries mean that no two seeds drew the same curves.
  EXPECT_EQ(distinct.size(), 100u);

  // The summary's mean of the end value is the mean of the 100 single runs', to the last digit.
  std::vector<std::string> summarised = {"--replicates", "100",   "--seed",      "7",  "II 3-4",
                                         "--summary",    "s.csv", "--statistic", "end"};
#ifdef CGENE_WITH_VIEW
  summarised.insert(summarised.end(), {"--png", "s.png"});
#endif
  ASSERT_EQ(Batch(summarised).status, 0) << "options after FIGURE, as a user may put them";
  std::map<std::string, std::string> mean_of;
  for (const CsvRecord& row : ReadCsv(Read("s.csv"))) {
    // Column 3 is the marker, 6 the statistic and 8 the y. The header row fails this test by
    // itself.
    if (row[6] == "mean(end)") mean_of[row[3]] = row[8];
  }
  ASSERT_EQ(mean_of.size(), 2u) << Read("s.csv");
  for (const auto& [marker, sum] : sum_of_ends) {
    // A marker missing from the summary yields an empty string here, which fails the comparison.
    EXPECT_EQ(mean_of[marker], FormatGeneral(sum / 100)) << marker;
  }

#ifdef CGENE_WITH_VIEW
  ASSERT_EQ(Batch({"--replay", "r.png", "--jobs", "3", "--csv", "again.csv"}).status, 0);
  // Compared as whole text, so row order and number formatting must survive the replay with --jobs
  // 3 too.
  EXPECT_EQ(Read("again.csv"), Read("r.csv"));
#endif
  // The same seeds listed give the same table.
  ASSERT_EQ(Batch({"--sweep", "seed=7:106", "--csv", "listed.csv", "II 3-4"}).status, 0);
  // The range 7:106 includes both ends, which makes the same 100 seeds.
  EXPECT_EQ(Read("listed.csv"), Read("r.csv"));
}

TEST_F(BatchReplicatesTest, ReplicatesAtEachValueOfASweptRow) {
  ASSERT_EQ(
      Batch({"--sweep", "1=20,40", "--sweep", "seed=3,1", "--csv", "grid.csv", "II 3-4"}).status,
      0);
  std::vector<CsvRecord> runs;
  for (const CsvRecord& row : ReadCsv(Read("grid.csv"))) {
    // Keeps the first row of each stretch with the same run number. The header is kept as well,
    // since runs is empty at that point, and so heads the expected list.
    if (runs.empty() || runs.back()[0] != row[1]) runs.push_back({row[1], row[2], row[3]});
  }
  // The first sweep varies slowest, and the seeds keep their listed order, 3 before 1, rather than
  // being sorted.
  EXPECT_EQ(runs, (std::vector<CsvRecord>{{"run", "Number of generations", "seed"},
                                          {"1", "20", "3"},
                                          {"2", "20", "1"},
                                          {"3", "40", "3"},
                                          {"4", "40", "1"}}));
}

// Values that the sheet keeps as one number make one run, told once, in the table and in a
// picture that replays to it.
TEST_F(BatchReplicatesTest, ValuesTidiedToOneNumberRunOnce) {
  std::vector<std::string> args = {"--sweep", "3=1e3:5.0:2", "--csv", "one.csv"};
#ifdef CGENE_WITH_VIEW
  args.insert(args.end(), {"--svg", "one.svg"});
#endif
  args.push_back("I 2-1");
  const Outcome swept = Batch(args);
  ASSERT_EQ(swept.status, 0) << swept.err;
  // The notice goes to the error stream although the status is 0.
  EXPECT_EQ(swept.err, "cgene-batch: values 1e3 and 5.0 were tidied to 5; 1 distinct run\n");
  const std::vector<CsvRecord> rows = ReadCsv(Read("one.csv"));
  ASSERT_GT(rows.size(), 1u);
  EXPECT_EQ(rows.back()[1], "1") << "one run";
  EXPECT_EQ(rows.back()[2], "5") << "the value the sheet kept";
#ifdef CGENE_WITH_VIEW
  ASSERT_EQ(Batch({"--replay", "one.svg", "--csv", "again.csv"}).status, 0);
  EXPECT_EQ(Read("again.csv"), Read("one.csv"));
#endif
}

// The mean and band of the replicates at each point, whose last point is the mean of their end
// values that the summary of the end gives.
TEST_F(BatchReplicatesTest, TheBandSummaryIsTheReplicatesMeanAndBandAtEachPoint) {
  ASSERT_EQ(Batch({"--replicates", "8", "--seed", "3", "--summary", "band.csv", "--statistic",
                   "band", "II 3-4"})
                .status,
            0);
  // With no --statistic given, the summary is of the end value, in rows named mean(end) and
  // sd(end).
  ASSERT_EQ(Batch({"--replicates", "8", "--seed", "3", "--summary", "end.csv", "II 3-4"}).status,
            0);
  const std::vector<CsvRecord> bands = ReadCsv(Read("band.csv"));
  ASSERT_EQ(bands.front(), (CsvRecord{"figure", "seed", "series", "marker", "curve", "caption",
                                      "statistic", "x", "y"}));
  // The last row of each series and statistic.
  std::map<std::pair<std::string, std::string>, std::string> last_of;
  // Assignment overwrites, so each series and statistic keeps the y of its last row.
  for (std::size_t r = 1; r < bands.size(); ++r) last_of[{bands[r][2], bands[r][6]}] = bands[r][8];
  for (const CsvRecord& row : ReadCsv(Read("end.csv"))) {
    for (const std::string statistic : {"mean", "sd"}) {
      // The band's plain "mean" is matched with "mean(end)", and "sd" with "sd(end)".
      if (row[6] != statistic + "(end)") continue;
      const std::pair<std::string, std::string> key{row[2], statistic};
      EXPECT_EQ(last_of[key], row[8]) << "series " << row[2] << " " << statistic;
    }
  }
  const std::pair<std::string, std::string> replicates_of_first{"1", "n"};
  // The n row counts the replicates behind a point: all 8 at the last one.
  EXPECT_EQ(last_of[replicates_of_first], "8");
}

TEST_F(BatchReplicatesTest, BadReplicatesAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string why;
  };
  // The limit of 10000 applies to the product of the sweeps as well: 101 replicates at 100 values
  // are 10100 runs, though each number alone is allowed.
  const Case cases[] = {
      {{"--replicates", "0", "II 3-4"}, "--replicates takes a whole number from 1 to 10000"},
      {{"--replicates", "10001", "II 3-4"}, "--replicates takes a whole number from 1 to 10000"},
      {{"--replicates", "101", "--sweep", "1=10:1000:100", "II 3-4"},
       "a sweep of 10100 runs is more than the 10000"},
      {{"--sweep", "seed=1:3", "--seed", "4", "II 3-4"}, "--seed does not go with --sweep seed="},
      {{"--sweep", "seed=1:3", "--replicates", "3", "II 3-4"},
       "--replicates does not go with --sweep seed="},
      {{"--sweep", "seed=1:3", "--sweep", "seed=4", "II 3-4"}, "the seeds are swept twice"},
      {{"--sweep", "seed=2,2", "II 3-4"}, "the seed 2 is listed twice"},
      {{"--sweep", "seed=9:1", "II 3-4"}, "run downwards"},
      {{"--replicates", "3", "--data", "points.txt", "II 3-4"}, "--sweep does not go with --data"},
      {{"--sweep", "1=20,40", "--summary", "s.csv", "--statistic", "band", "II 3-4"},
       "--statistic band is the mean and band of replicates"},
      {{"--replicates", "3", "--statistic", "band", "II 3-4"},
       "--statistic chooses the statistic of --summary"},
  };
  for (const Case& c : cases) {
    // Every case names an output file, so that the check for an empty directory has something to
    // catch.
    std::vector<std::string> args = {"--csv", "table.csv"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome outcome = Batch(args);
    EXPECT_EQ(outcome.status, 2) << c.why;
    EXPECT_TRUE(outcome.err.starts_with("cgene-batch: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(c.why), std::string::npos) << outcome.err;
    // The first newline is the last character, so the message is a single line. Empty text would
    // pass here, as npos equals size() - 1 wrapped round, but the prefix check above fails on it.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Dir())) << c.why << ": a file was written";
  }
}

}  // namespace
}  // namespace cgene
