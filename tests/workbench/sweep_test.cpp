// Sweeps: the rows they sweep and their plans, read and refused; their runs, each as the same run
// made alone, in the same bytes whatever the threads; cancelling, and the bound on their points.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/shape.h"
#include "tests/support/csv_reader.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {
namespace {

using testing::CsvRecord;
using testing::ReadCsv;

const int kI21 = *FindFigure("I 2-1");

TEST(SweptRowTest, RangesAndListsGiveTheirValuesInTheOrderAsked) {
  struct Case {
    std::string text;
    int row;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"5=0.01:0.05:5", 5, {"0.01", "0.02", "0.03", "0.04", "0.05"}},
      {"5=0.05:0.01:3", 5, {"0.05", "0.03", "0.01"}},  // downwards
      {"1=10:1000:3:log", 1, {"10", "100", "1000"}},
      {"4=-0.1:-0.001:3:log", 4, {"-0.1", "-0.01", "-0.001"}},
      // Bounds too far apart for TO / FROM to be a double, or a subnormal one: still finite
      // values, in order.
      {"5=1e-300:1e300:3:log", 5, {"1e-300", "1", "1e300"}},
      {"5=-1e300:-1e-300:3:log", 5, {"-1e300", "-1", "-1e-300"}},
      {"5=5e-324:1:3:log", 5, {"5e-324", "2.22275874948508e-162", "1"}},
      // The bounds are typed as written, to their last digit; the values between in the
      // general number format.
      {"5=0.012345678901234567:0.3:2", 5, {"0.012345678901234567", "0.3"}},
      {"5=0.50:1.0:3", 5, {"0.50", "0.75", "1.0"}},
      {"5=1E-2:0.3:1", 5, {"1E-2"}},
      {"2=7:9:1", 2, {"7"}},
      {"3=1:2:2:linear", 3, {"1", "2"}},
      {"30=0.5,0.25,1e-3", 30, {"0.5", "0.25", "1e-3"}},  // a list is typed as written
  };
  for (const Case& c : cases) {
    const auto parsed = ParseSweptRow(c.text);
    ASSERT_TRUE(std::holds_alternative<SweptRow>(parsed))
        << "sweep=" << c.text << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<SweptRow>(parsed), (SweptRow{c.row, c.values})) << "sweep=" << c.text;
  }
}

TEST(SweptRowTest, AMalformedSweepSaysWhyInOneLine) {
  struct Case {
    std::string text, why;
  };
  const Case cases[] = {
      {"5", "is not ROW=FROM:TO:COUNT[:log] or ROW=V1,V2,..."},
      {"S=1:2:3", "does not start with a row number"},
      {"31=1:2:3", "row 31 is outside 1 to 30"},
      {"0=1,2", "row 0 is outside 1 to 30"},
      {"5=1:2", "is not ROW=FROM:TO:COUNT[:log]"},
      {"5=1:2:3:log:x", "is not ROW=FROM:TO:COUNT[:log]"},
      {"5=a:2:3", "the sweep bound \"a\" is not a number"},
      {"5=1:inf:3", "the sweep bound \"inf\" is not a number"},
      {"5=1:2:x", "the sweep count \"x\" is not a whole number"},
      {"5=1:2:0", "a sweep's count must be from 1 to 10000, not 0"},
      {"5=1:2:10001", "a sweep's count must be from 1 to 10000, not 10001"},
      {"5=1:2:3:cubic", "the sweep spacing \"cubic\" is neither log nor linear"},
      {"5=0:1:3:log", "a logarithmic sweep from 0 to 1 passes through 0"},
      {"5=-1:1:3:log", "passes through 0"},
      {"5=0.1,,0.2", "the sweep value \"\" is not a number"},
      {"5=0.1, 0.2", "the sweep value \" 0.2\" is not a number"},
      {"5=1\n:2:3", "the sweep bound \"1\\n\" is not a number"},  // one line, whatever was typed
  };
  for (const Case& c : cases) {
    const auto parsed = ParseSweptRow(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << "sweep=" << c.text;
    const std::string& why = std::get<std::string>(parsed);
    EXPECT_NE(why.find(c.why), std::string::npos) << "sweep=" << c.text << ": " << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << "sweep=" << c.text;
  }
}

TEST(SweepPlanTest, APlanTheFigureCannotRunIsRefused) {
  const SweptRow s{5, {"0.1", "0.2"}};
  struct Case {
    std::string what;
    SweepPlan plan;
    std::string why;
  };
  const std::vector<std::string> hundred(100, "0.1");
  const std::vector<std::string> hundred_one(101, "0.1");
  const Case cases[] = {
      {"locked", {kI21, {}, {{10, {"0.1"}}}}, "row 10 is locked in Fig. I 2-1 and cannot be swept"},
      {"unused", {kI21, {}, {{12, {"0.1"}}}}, "row 12 is not used by Fig. I 2-1"},
      {"edited", {kI21, {{5, "0.3"}}, {s}}, "row 5 is both swept and edited"},
      {"twice", {kI21, {}, {s, s}}, "row 5 is swept twice"},
      {"three rows", {kI21, {}, {s, {6, {"0.1"}}, {7, {"0.1"}}}}, "one row or two, not more"},
      {"no row", {kI21, {}, {}}, "a sweep needs a row to sweep, or seeds of replicates"},
      {"no values", {kI21, {}, {{5, {}}}}, "row 5 is swept over no values"},
      {"too many runs",
       {kI21, {}, {{5, hundred}, {6, hundred_one}}},
       "a sweep of 10100 runs is more than the 10000 a sweep may have"},
      {"no figure", {-1, {}, {s}}, "no figure to sweep"},
  };
  for (const Case& c : cases) {
    const auto why = SweepPlanRefused(c.plan);
    ASSERT_TRUE(why.has_value()) << c.what;
    EXPECT_NE(why->find(c.why), std::string::npos) << c.what << ": " << *why;
  }
  EXPECT_EQ(SweepPlanRefused({kI21, {{1, "100"}}, {s, {6, hundred}}}), std::nullopt);
}

SweepSettings Settings(unsigned jobs, std::optional<std::uint32_t> seed = std::nullopt,
                       SweepProgress* progress = nullptr,
                       std::size_t max_points = kMaxSweepPoints) {
  SweepSettings settings;
  settings.jobs = jobs;
  settings.seed = seed;
  settings.progress = progress;
  settings.max_points = max_points;
  return settings;
}

SweepResult Sweep(const SweepPlan& plan, const SweepSettings& settings = Settings(1)) {
  auto result = RunSweep(plan, settings);
  if (const auto* why = std::get_if<std::string>(&result)) {
    ADD_FAILURE() << *why;
    return {};
  }
  return std::get<SweepResult>(std::move(result));
}

// The tidy rows of one run made alone: the figure's button, the edits typed in order, then
// "Repeat simulation".
std::vector<CsvRecord> RunAlone(int figure, const std::vector<RowEdit>& edits) {
  RecordingMessages messages;
  Workbench workbench(messages);
  workbench.LogPoints();
  workbench.Seeds().fixed = 11;
  workbench.SelectFigure(static_cast<std::int16_t>(figure));
  for (const RowEdit& edit : edits) {
    workbench.TypeValue(edit.row, edit.text);
    workbench.LeaveValueBox(edit.row);
  }
  workbench.RunSimulation();
  std::vector<CsvRecord> rows = ReadCsv(TidyTableOf(workbench));
  rows.erase(rows.begin());
  return rows;
}

// Each run of a sweep, a grid of two rows among them, holds the rows of the same run made
// alone, with its number and the values it read; and the bytes are the same on 1 and 8
// threads.
TEST(SweepTest, EachRunIsTheRunMadeAloneWhateverTheThreads) {
  struct Case {
    std::string figure;
    std::vector<RowEdit> edits;
    std::vector<SweptRow> rows;
  };
  const Case cases[] = {
      {"I 2-1", {{1, "200"}}, {{5, {"0.01", "0.050", "2"}}}},
      {"II 3-4", {}, {{1, {"20", "60"}}}},
      {"II 5-1 A", {{3, "2"}}, {{1, {"30", "60"}}, {2, {"1", "3", "5"}}}},
  };
  for (const Case& c : cases) {
    const SweepPlan plan{*FindFigure(c.figure), c.edits, c.rows};
    ASSERT_EQ(SweepPlanRefused(plan), std::nullopt) << c.figure;
    const SweepResult one = Sweep(plan, Settings(1, 11));
    const SweepResult eight = Sweep(plan, Settings(8, 11));
    const std::string table = SweepTable(one);
    ASSERT_EQ(table, SweepTable(eight)) << c.figure;

    const std::vector<CsvRecord> rows = ReadCsv(table);
    CsvRecord header{"figure", "run"};
    WindowState sheet;
    ApplyFigureSetup(sheet, plan.figure);
    for (const SweptRow& swept : plan.rows) header.push_back(sheet.Row(swept.row).name);
    for (const char* column : {"series", "curve", "caption", "marker", "x", "y"})
      header.push_back(column);
    ASSERT_EQ(rows.front(), header) << c.figure;

    std::size_t next = 1;
    for (std::size_t k = 0; k < RunCount(plan); ++k) {
      std::vector<RowEdit> edits = c.edits;
      const std::vector<std::string> typed = TypedValues(plan, k);
      for (std::size_t i = 0; i < typed.size(); ++i) edits.push_back({plan.rows[i].row, typed[i]});
      const SweepRun& run = one.runs[k];
      ASSERT_TRUE(run.finished);
      for (const CsvRecord& alone : RunAlone(plan.figure, edits)) {
        ASSERT_LT(next, rows.size()) << c.figure << " run " << k + 1;
        CsvRecord expected{alone[0], std::to_string(k + 1)};
        expected.insert(expected.end(), run.used_values.begin(), run.used_values.end());
        expected.insert(expected.end(), alone.begin() + 2, alone.end());
        ASSERT_EQ(rows[next++], expected) << c.figure << " run " << k + 1;
      }
    }
    EXPECT_EQ(next, rows.size()) << c.figure;
  }
}

// A drawing as text, every shape's numbers exact, for comparing two drawings.
std::string DrawingOf(const DisplayList& plot) {
  std::ostringstream drawing;
  drawing << std::hexfloat << plot.Width() << ' ' << plot.Height() << '\n';
  for (const Shape& shape : plot.Shapes()) {
    drawing << static_cast<int>(shape.kind) << ' ' << shape.x1 << ' ' << shape.y1 << ' ' << shape.x2
            << ' ' << shape.y2;
    if (shape.kind == Shape::Kind::kText) drawing << ' ' << plot.Texts().at(shape.text);
    drawing << '\n';
  }
  for (const std::string& name : plot.CurveNames()) drawing << name << '\n';
  return drawing.str();
}

// A sweep of the figure whose runs alternate between sheets that differ: its first row with its
// limits typed in turn, and its run's length with them.
SweepPlan PlanOfAlternatingSheets(int figure) {
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  SweepPlan plan{figure, {}, {}};
  for (int row = 3; row <= kRowCount && plan.rows.empty(); ++row) {
    const ParameterRow& swept = sheet.Row(row);
    if (!swept.locked && !swept.name.empty()) {
      plan.rows.push_back({row, {swept.min, swept.max, swept.min, "-1e9"}});
    }
  }
  if (!sheet.Row(1).locked) plan.rows.push_back({1, {"12", "0", "30"}});
  return plan;
}

// Such a sweep of every figure on one job: each run, the random figure's too, is the same run
// made on a workbench of its own, to its messages, the values it read, its labels and its
// drawing (moved onto the sweep's axes, as the sweep's runs are), however the runs before it
// left the workbench they shared.
TEST(SweepTest, RunsSharingAWorkbenchAreEachTheRunMadeAlone) {
  for (const FigureButton& button : FigureTable()) {
    const SweepPlan plan = PlanOfAlternatingSheets(button.code);
    ASSERT_EQ(SweepPlanRefused(plan), std::nullopt) << button.caption;
    SweepSettings settings = Settings(1, 11);
    settings.drawing = Drawing::kKept;
    const SweepResult result = Sweep(plan, settings);
    // The values that tidy to one number are run once: the runs are those of the tidied plan.
    const SweepPlan& ran = result.plan;
    ASSERT_EQ(result.runs.size(), RunCount(ran)) << button.caption;
    for (std::size_t k = 0; k < RunCount(ran); ++k) {
      const SweepRun& shared = result.runs[k];
      SweepRun alone = RunOfSweep(ran, k, settings);
      MoveOntoFamilyAxes(alone.plot, alone.labels, result.axes);
      EXPECT_EQ(SweepTableRows(ran, k, shared), SweepTableRows(ran, k, alone))
          << button.caption << " run " << k + 1;
      EXPECT_EQ(shared.messages, alone.messages) << button.caption << " run " << k + 1;
      EXPECT_EQ(shared.used_values, alone.used_values) << button.caption << " run " << k + 1;
      EXPECT_EQ(shared.took_seed, alone.took_seed) << button.caption << " run " << k + 1;
      EXPECT_EQ(shared.labels, alone.labels) << button.caption << " run " << k + 1;
      EXPECT_EQ(DrawingOf(shared.plot), DrawingOf(alone.plot))
          << button.caption << " run " << k + 1;
    }
  }
}

// One runner makes the runs of every figure's such sweep in turn, then a sweep of the random
// figure whose runs differ by their seed, each sweep with one seed and then another: each run
// is the run made alone, whatever figure and seed its workbench ran before.
TEST(SweepTest, ARunnersRunsAreEachTheRunMadeAlone) {
  std::vector<SweepPlan> plans;
  for (const FigureButton& button : FigureTable()) {
    plans.push_back(PlanOfAlternatingSheets(button.code));
  }
  const SweepPlan& random = plans.emplace_back(SweepPlan{*FindFigure("II 3-4"), {}, {{1, {"60"}}}});
  ASSERT_NE(SweepTableRows(random, 0, RunOfSweep(random, 0, Settings(1, 11))),
            SweepTableRows(random, 0, RunOfSweep(random, 0, Settings(1, 12))));
  SweepRunner runner;
  for (const SweepPlan& plan : plans) {
    const std::string_view caption = FigureCaption(plan.figure);
    for (const std::uint32_t seed : {11u, 12u}) {
      for (std::size_t k = 0; k < RunCount(plan); ++k) {
        const SweepRun kept = runner.Run(plan, k, Settings(1, seed));
        const SweepRun alone = RunOfSweep(plan, k, Settings(1, seed));
        EXPECT_EQ(SweepTableRows(plan, k, kept), SweepTableRows(plan, k, alone))
            << caption << " seed " << seed << " run " << k + 1;
        EXPECT_EQ(kept.messages, alone.messages) << caption << " run " << k + 1;
        EXPECT_EQ(kept.took_seed, alone.took_seed) << caption << " run " << k + 1;
      }
    }
  }
}

// A range's first and last runs are the runs of its bounds as typed, however many digits they
// have: the range gives the table of the list of its bounds.
TEST(SweepTest, ARangeRunsItsBoundsAsTyped) {
  const auto plan = [](const std::string& sweep) {
    return SweepPlan{kI21, {{1, "200"}}, {std::get<SweptRow>(ParseSweptRow(sweep))}};
  };
  EXPECT_EQ(SweepTable(Sweep(plan("5=0.012345678901234567:0.3:2"))),
            SweepTable(Sweep(plan("5=0.012345678901234567,0.3"))));
  EXPECT_NE(SweepTable(Sweep(plan("5=0.012345678901234567,0.3"))),
            SweepTable(Sweep(plan("5=0.0123456789012346,0.3"))));
}

// The table shows each value as the run read it: as leaving its box left it, kept within the
// row's limits.
TEST(SweepTest, TheTableShowsTheValuesTheRunsRead) {
  const SweepResult result = Sweep({kI21, {{1, "20"}}, {{5, {"0.050", "2", "-1", ".5"}}}});
  std::vector<std::string> used;
  for (const SweepRun& run : result.runs) used.push_back(run.used_values.at(0));
  EXPECT_EQ(used, (std::vector<std::string>{"0.050", "0.999", "0", "0.5"}));
  EXPECT_FALSE(result.seed.has_value());  // a figure that draws no random number
}

TEST(SweepTest, ARandomFigureTakesOneSeedForEveryRun) {
  const SweepResult result =
      Sweep({*FindFigure("II 3-4"), {}, {{1, {"20", "30"}}}}, Settings(1, 1234));
  EXPECT_EQ(result.seed, 1234u);
  for (const SweepRun& run : result.runs) EXPECT_TRUE(run.finished);
}

// Cancels the sweep once a number of runs are done.
class CancelAfter final : public SweepProgress {
 public:
  explicit CancelAfter(std::size_t runs) : runs_(runs) {}
  void RunDone(std::size_t done, std::size_t total) override {
    EXPECT_LE(done, total);
    done_ = done;
  }
  bool Cancelled() override { return done_ >= runs_; }

 private:
  std::size_t runs_;
  std::atomic<std::size_t> done_ = 0;
};

// A cancelled sweep keeps the runs finished: they are in its table, as they would be whole,
// and as they are when made again alone.
TEST(SweepTest, ACancelledSweepKeepsTheRunsFinished) {
  std::vector<std::string> values;
  for (int k = 1; k <= 40; ++k) values.push_back(std::to_string(k * 0.01));
  const SweepPlan plan{kI21, {{1, "2000"}, {2, "2"}}, {{5, values}}};
  CancelAfter cancel(5);
  const SweepResult result = Sweep(plan, Settings(4, std::nullopt, &cancel));
  EXPECT_TRUE(result.cancelled);
  std::size_t finished = 0;
  for (const SweepRun& run : result.runs) finished += run.finished ? 1 : 0;
  EXPECT_GE(finished, 5u);
  EXPECT_LT(finished, values.size());

  const SweepResult whole = Sweep(plan, Settings(1));
  const std::vector<CsvRecord> cancelled_rows = ReadCsv(SweepTable(result));
  const std::vector<CsvRecord> whole_rows = ReadCsv(SweepTable(whole));
  std::size_t next = 0;
  for (const CsvRecord& row : cancelled_rows) {
    while (next < whole_rows.size() && whole_rows[next] != row) ++next;
    ASSERT_LT(next, whole_rows.size()) << "a row of a finished run differs";
  }

  // Its finished runs made again, alone of the plan's, give its table, the sweep cancelled.
  std::vector<std::size_t> done;
  for (std::size_t k = 0; k < result.runs.size(); ++k) {
    if (result.runs[k].finished) done.push_back(k);
  }
  auto again = RunSweepOf(plan, done, Settings(3));
  ASSERT_TRUE(std::holds_alternative<SweepResult>(again));
  EXPECT_TRUE(std::get<SweepResult>(again).cancelled);
  EXPECT_EQ(SweepTable(std::get<SweepResult>(again)), SweepTable(result));
}

// A sweep is refused by what its first and last runs foretell, by one of them stopped past its
// share of the bound, or by the runs between them; the line names what the sweep would keep,
// and is the same on one thread as on eight.
TEST(SweepTest, ASweepPastTheBoundIsRefusedTheSameOnAnyJobs) {
  struct Case {
    const char* what;
    SweepPlan plan;
    std::size_t bound;
    std::string refused;  // empty: the sweep runs
  };
  // With row 1 at 200 a run plots 5 curves of 21 points, at 2000 of 201.
  const SweepPlan four_alike{kI21, {{1, "200"}}, {{5, {"0.1", "0.2", "0.3", "0.4"}}}};
  // Runs of one value are made once: 201 plots as 200 does.
  const SweepPlan heavy_middle{kI21, {}, {{1, {"200", "2000", "201"}}}};
  const Case cases[] = {
      {"foretold by the ends", four_alike, 4 * 105 - 1,
       "the sweep would keep about 420 points, more than the 419 a sweep may keep"},
      {"just within", four_alike, 4 * 105, ""},
      // 5 curves of 50000 points: stopped at its first look past half the bound, 8192 points.
      {"an end stopped past its share",
       {kI21, {{2, "2"}}, {{1, {"99999", "10", "11"}}}},
       10'000,
       "the sweep would keep at least 24576 points, more than the 10000 a sweep may keep"},
      // The middle run ends before its first look at the count: the sum of the runs tells.
      {"the runs between", heavy_middle, 105 + 1005 + 105 - 1,
       "the sweep would keep more than the 1214 points a sweep may keep: its first and last runs "
       "foretold about 315, but the runs between them keep more"},
      {"the runs between, within", heavy_middle, 105 + 1005 + 105, ""},
  };
  for (const Case& c : cases) {
    for (const unsigned jobs : {1u, 8u}) {
      const auto outcome = RunSweep(c.plan, Settings(jobs, std::nullopt, nullptr, c.bound));
      const auto* refused = std::get_if<std::string>(&outcome);
      EXPECT_EQ(refused != nullptr ? *refused : "", c.refused) << c.what << ", jobs " << jobs;

      // Its table written as the runs finish: refused alike, nothing written when the ends
      // refuse it, else the table of the sweep held whole.
      std::string written;
      SweepSettings writing = Settings(jobs, std::nullopt, nullptr, c.bound);
      writing.table = [&written](std::string_view piece) { written += piece; };
      const auto as_written = RunSweep(c.plan, writing);
      const auto* refused_as_written = std::get_if<std::string>(&as_written);
      EXPECT_EQ(refused_as_written != nullptr ? *refused_as_written : "", c.refused)
          << c.what << ", jobs " << jobs;
      if (c.refused.empty()) {
        EXPECT_TRUE(written == SweepTable(std::get<SweepResult>(outcome)))
            << c.what << ", jobs " << jobs;
      } else if (c.refused.find("the runs between") == std::string::npos) {
        EXPECT_EQ(written, "") << c.what << ", jobs " << jobs;
      }
    }
  }
}

// What the probe's sweep took on `jobs` jobs: the growth of its process's peak size in
// kilobytes, and the line that refused it.
struct ProbedSweep {
  long kilobytes = 0;
  std::string refused;
};

ProbedSweep ProbeSweep(unsigned jobs, std::size_t bound) {
  const std::string command =
      "'" CGENE_SWEEP_PEAK_PROBE "' " + std::to_string(jobs) + " " + std::to_string(bound);
  const std::unique_ptr<FILE, int (*)(FILE*)> probe(::popen(command.c_str(), "r"), ::pclose);
  std::string report;
  char piece[256];
  for (std::size_t got; probe && (got = std::fread(piece, 1, sizeof piece, probe.get())) > 0;) {
    report.append(piece, got);
  }
  const std::size_t blank = report.find(' ');
  if (blank == std::string::npos || report.back() != '\n') {
    ADD_FAILURE() << "the probe said \"" << report << "\"";
    return {};
  }
  return {std::stol(report.substr(0, blank)), report.substr(blank + 1, report.size() - blank - 2)};
}

TEST(SweepTest, TheBoundHoldsTheMemoryOfASweepWhateverTheJobs) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps what is freed: the peak size of the process "
                  "says nothing of the points held";
#endif
  // Light first and last runs foretell a small sweep; the 16 runs between keep four times the
  // bound in all.
  const ProbedSweep one = ProbeSweep(1, 1'000'000);
  const ProbedSweep sixteen = ProbeSweep(16, 1'000'000);
  EXPECT_NE(one.refused.find("its first and last runs foretold about 540"), std::string::npos)
      << one.refused;
  EXPECT_EQ(sixteen.refused, one.refused);
  // The points held at once stay within the bound, a million points of some 24 bytes, on one
  // thread as on sixteen (a run in progress each used to hold up to the bound). Sixteen runs
  // at once fill their shares of it.
  constexpr long kBoundKilobytes = 24'000;
  EXPECT_GT(sixteen.kilobytes, kBoundKilobytes / 3);
  for (const ProbedSweep& probed : {one, sixteen}) {
    EXPECT_LT(probed.kilobytes, kBoundKilobytes * 3 / 2)
        << "one job: " << one.kilobytes << " kB, sixteen: " << sixteen.kilobytes << " kB";
  }
}

}  // namespace
}  // namespace cgene
