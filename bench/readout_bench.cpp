// Reading a point on the heaviest drawing: H1, figure II 2-1 over 99999 time units with step
// 2, five curves of mean life 0.1 and S 0.001. The index is built once per run; each move of
// the pointer is one look-up.
#include <benchmark/benchmark.h>

#include <random>

#include "heavy_sheets.h"
#include "run/message_sink.h"
#include "run/point_index.h"
#include "workbench/figure_run.h"
#include "workbench/workbench.h"

namespace {

const cgene::DisplayList& HeaviestDrawing() {
  static cgene::RecordingMessages messages;
  static cgene::Workbench workbench(messages);
  static const bool drawn = [] {
    workbench.TypeOutputFileName("");
    cgene::RunFigureWithEdits(workbench, cgene::bench::kH1.figure, cgene::bench::kH1.edits,
                              {.repeat = cgene::Repeat::kAlways});
    return true;
  }();
  (void)drawn;
  return workbench.Plot();
}

void BM_BuildIndexOnH1(benchmark::State& state) {
  const cgene::DisplayList& plot = HeaviestDrawing();
  for (auto _ : state) {
    cgene::PointIndex index(plot);
    benchmark::DoNotOptimize(index.Size());
  }
  state.counters["markers"] = static_cast<double>(cgene::PointIndex(plot).Size());
}

// The pointer anywhere over the plot area, six pixels at 96 dots per inch around it: most
// places lie on or near the dense curves, where the cells are fullest.
void BM_ReadPointOnH1(benchmark::State& state) {
  const cgene::DisplayList& plot = HeaviestDrawing();
  const cgene::PointIndex index(plot);
  std::mt19937 places(1);
  std::uniform_real_distribution<float> x(0, plot.Width());
  std::uniform_real_distribution<float> y(0, plot.Height());
  std::size_t found = 0;
  for (auto _ : state) {
    const auto reading = index.Nearest(x(places), y(places), 90.0f);
    found += reading.has_value();
    benchmark::DoNotOptimize(reading);
  }
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

// The same along the curves themselves, where a reading is always found.
void BM_ReadPointOnAnH1Curve(benchmark::State& state) {
  const cgene::DisplayList& plot = HeaviestDrawing();
  const cgene::PointIndex index(plot);
  std::size_t k = 0;
  for (auto _ : state) {
    const cgene::KeptMarker& marker = plot.Markers()[k];
    const cgene::Shape& shape = plot.Shapes()[marker.first_shape];
    benchmark::DoNotOptimize(index.Nearest((shape.x1 + shape.x2) / 2, shape.y1, 90.0f));
    k = (k + 7919) % plot.Markers().size();
  }
}

}  // namespace

BENCHMARK(BM_BuildIndexOnH1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPointOnH1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPointOnAnH1Curve)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
