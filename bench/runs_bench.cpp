// The heaviest runs that the sheet allows, with and without their data file, and the number
// text they spend their time in.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "run/message_sink.h"
#include "sheet/number_text.h"
#include "workbench/figure_run.h"
#include "workbench/workbench.h"

namespace {

// Figure I 2-1 at its longest run and smallest step: five curves of 50000 points.
void LongestSpreadRun(benchmark::State& state, bool with_data_file) {
  cgene::RecordingMessages messages;
  cgene::Workbench workbench(messages);
  const std::string path = "/tmp/cgene-bench-" + std::to_string(::getpid()) + ".txt";
  workbench.TypeOutputFileName(with_data_file ? path : "");
  const cgene::RowEdit longest[] = {{1, "99999"}, {2, "2"}};
  cgene::RunFigureWithEdits(workbench, 0, longest, {.repeat = cgene::Repeat::kNever});
  for (auto _ : state) {
    workbench.RunSimulation();
    benchmark::DoNotOptimize(workbench.Plot().Shapes().data());
  }
  state.SetItemsProcessed(state.iterations() * 5 * 50000);
  std::remove(path.c_str());
}

void BM_LongestSpreadRunWithDataFile(benchmark::State& state) {
  LongestSpreadRun(state, true);
}
void BM_LongestSpreadRunWithoutDataFile(benchmark::State& state) {
  LongestSpreadRun(state, false);
}

void BM_WriteGeneral(benchmark::State& state) {
  char buffer[cgene::kMaxGeneralLength];
  double value = 0.0532912774;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cgene::WriteGeneral(buffer, value));
    value += 1e-9;
  }
}

void BM_ParseNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cgene::ParseNumber("0.008333"));
}

}  // namespace

BENCHMARK(BM_LongestSpreadRunWithDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestSpreadRunWithoutDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGeneral);
BENCHMARK(BM_ParseNumber);
BENCHMARK_MAIN();
