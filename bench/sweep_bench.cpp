// Sweeps: a thousand runs of figure I 2-1 at its defaults on 1, 2, 4 and 8 threads; the sweep
// of its S for curve 1 that bench/compare_sweeps.py times beside its NumPy peer; one run of
// a sweep against the same run alone, as cgene-batch makes it; and the tidy table of the
// heaviest drawing (H1) against its data file, both written to /tmp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "heavy_sheets.h"
#include "run/data_file.h"
#include "run/message_sink.h"
#include "workbench/figure_run.h"
#include "workbench/sweep/sweep.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace {

constexpr std::size_t kSweepRuns = 1000;
constexpr int kSweptRow = 5;                    // S for curve 1
constexpr const char* kDefaultValue = "0.025";  // its value in the figure's setup

std::string TempPath(const std::string& what) {
  return "/tmp/cgene-bench-" + what + "-" + std::to_string(::getpid()) + ".txt";
}

// Figure I 2-1 with row 5 typed a thousand times with the value it has: a thousand like runs.
cgene::SweepPlan ThousandDefaultRuns() {
  return {
      .figure = 0,
      .edits = {},
      .rows = {{.row = kSweptRow, .values = std::vector<std::string>(kSweepRuns, kDefaultValue)}}};
}

void BM_SweepOfAThousandRuns(benchmark::State& state) {
  const cgene::SweepPlan plan = ThousandDefaultRuns();
  cgene::SweepSettings settings;
  settings.jobs = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    auto result = cgene::RunSweep(plan, settings);
    if (!std::holds_alternative<cgene::SweepResult>(result)) {
      state.SkipWithError(std::get<std::string>(result).c_str());
      break;
    }
    // The sweep is timed until it returns; the caller's freeing of its thousand runs later,
    // on one thread, is not the sweep's.
    state.PauseTiming();
    result = std::string();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSweepRuns));
}

// cgene-batch --sweep 5=0.001:0.1:1000 "I 2-1" in process on one thread, without its table.
void BM_SweepOfARange(benchmark::State& state) {
  const cgene::SweepPlan plan{
      .figure = 0,
      .edits = {},
      .rows = {std::get<cgene::SweptRow>(cgene::ParseSweptRow("5=0.001:0.1:1000"))}};
  for (auto _ : state) {
    auto result = cgene::RunSweep(plan, {});
    benchmark::DoNotOptimize(result);
    state.PauseTiming();
    result = std::string();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSweepRuns));
}

// One run of the sweep of a thousand like runs as cgene-batch makes it: a workbench of its own, the
// figure's button, the edit and "Repeat simulation", with its data file written (argument 1) or
// not.
void BM_LoneRun(benchmark::State& state) {
  const std::string path = state.range(0) != 0 ? TempPath("lone") : "";
  for (auto _ : state) {
    cgene::RecordingMessages messages;
    cgene::Workbench workbench(messages, cgene::Drawing::kLeftOut);
    workbench.TypeOutputFileName(path);
    const cgene::RowEdit edit{kSweptRow, kDefaultValue};
    cgene::RunFigureWithEdits(workbench, 0, {&edit, 1}, {.repeat = cgene::Repeat::kAlways});
    benchmark::DoNotOptimize(workbench.State());
  }
  state.SetItemsProcessed(state.iterations());
  if (!path.empty()) std::remove(path.c_str());
}

// H1 run once with its points logged, without a data file: 2.5 million points.
class LoggedH1 {
 public:
  LoggedH1() {
    workbench_.TypeOutputFileName("");
    cgene::RunFigureWithEdits(workbench_, cgene::bench::kH1.figure, cgene::bench::kH1.edits,
                              {.repeat = cgene::Repeat::kAlways, .log_points = true});
  }
  const cgene::Workbench& Workbench() const { return workbench_; }
  const cgene::PointLog::PointSequence& Points() const {
    return workbench_.LastPoints().log.Points();
  }

 private:
  cgene::RecordingMessages messages_;
  cgene::Workbench workbench_{messages_, cgene::Drawing::kLeftOut};
};

// H1's data file (90 MB) written from its points, as its run writes it.
void BM_H1DataFile(benchmark::State& state) {
  const LoggedH1 h1;
  const std::string path = TempPath("h1-data");
  for (auto _ : state) {
    cgene::DataFile file;
    file.Replace(path);
    for (const cgene::LoggedPoint& point : h1.Points()) file.AppendPoint(point.a, point.b);
    file.Close();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(h1.Points().size()));
  std::remove(path.c_str());
}

// H1's tidy table (147 MB) held whole, as TidyTableOf makes it, then written to its file.
void BM_H1TidyTableHeldWhole(benchmark::State& state) {
  const LoggedH1 h1;
  const std::string path = TempPath("h1-table");
  for (auto _ : state) {
    const std::string table = cgene::TidyTableOf(h1.Workbench());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    cgene::WriteAll(fd, table);
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(h1.Points().size()));
  std::remove(path.c_str());
}

// H1's tidy table written to its file in pieces as it is made, as its data file is written.
void BM_H1TidyTableInPieces(benchmark::State& state) {
  const LoggedH1 h1;
  const std::string path = TempPath("h1-table");
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    cgene::WriteTidyTableOf(h1.Workbench(),
                            [fd](std::string_view piece) { cgene::WriteAll(fd, piece); });
    ::close(fd);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(h1.Points().size()));
  std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_SweepOfAThousandRuns)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepOfARange)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoneRun)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_H1DataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_H1TidyTableHeldWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_H1TidyTableInPieces)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
