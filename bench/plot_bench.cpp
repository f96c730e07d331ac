// What every plotted point costs: its numbers in the general format, PlotPoint with its
// data-file line, and its marker on the display list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "run/data_file.h"
#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/run_context.h"
#include "sheet/number_text.h"
#include "sheet/window_state.h"

namespace {

constexpr int kCurvePoints = 100000;

// Numbers as the data files hold them: times that are not whole, whole times, frequencies
// rising along a curve, survivorships that decay into the exponent form.
std::vector<double> DataFileNumbers() {
  std::vector<double> values;
  double y = 0.05;
  double survivors = 1;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 4) {
      case 0:
        values.push_back(99999.0 * static_cast<double>(static_cast<float>(i) / 99999.0f) * 0.1);
        break;
      case 1:
        values.push_back(i);
        break;
      case 2:
        y = 1.001 * y / (y * 0.001 + 1);
        values.push_back(y);
        break;
      default:
        survivors = 0.93 * survivors;
        values.push_back(survivors);
        break;
    }
  }
  return values;
}

std::string Printed(double value) {
  std::array<char, 64> text{};
  const int length = std::snprintf(text.data(), text.size(), "%.15g", value);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string Written(double value) {
  std::array<char, cgene::kMaxGeneralLength> text{};
  return std::string(text.data(), cgene::WriteGeneral(text.data(), value));
}

// The comparison holds only where both write the same text.
bool SameTextEverywhere(const std::vector<double>& values, benchmark::State& state) {
  for (const double value : values) {
    if (Printed(value) != Written(value)) {
      state.SkipWithError(("different text for " + Printed(value)).c_str());
      return false;
    }
  }
  return true;
}

void BM_GeneralFormat(benchmark::State& state) {
  const std::vector<double> values = DataFileNumbers();
  if (!SameTextEverywhere(values, state)) return;
  std::array<char, cgene::kMaxGeneralLength> text{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cgene::WriteGeneral(text.data(), values[i]));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SnprintfG15(benchmark::State& state) {
  const std::vector<double> values = DataFileNumbers();
  if (!SameTextEverywhere(values, state)) return;
  std::array<char, 64> text{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text.data(), text.size(), "%.15g", values[i]));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// One curve of a long spreading run through PlotPoint, with or without its data file (a
// temporary file, replaced before each curve).
void BM_PlotPoint(benchmark::State& state) {
  const bool with_data_file = state.range(0) != 0;
  cgene::WindowState window;
  window.Row(1).value = "99999";
  cgene::DisplayList plot;
  cgene::RecordingMessages messages;
  cgene::SeedSource seeds;
  cgene::DataFile file;
  const std::string path = "/tmp/cgene-plot-bench-" + std::to_string(::getpid()) + ".txt";
  for (auto _ : state) {
    state.PauseTiming();
    plot.Clear();
    if (with_data_file) file.Replace(path);
    state.ResumeTiming();
    cgene::RunContext run(window, plot, messages, file, seeds);
    double y = 0.05;
    for (int i = 0; i < kCurvePoints; ++i) {
      run.PlotPoint("+", static_cast<double>(static_cast<float>(2 * i) / 99999.0f) * 0.1, y);
      y = 1.001 * y / (y * 0.001 + 1);
    }
    file.Close();
  }
  state.SetItemsProcessed(state.iterations() * kCurvePoints);
  std::remove(path.c_str());
}

// "+" markers along one curve, spaced `twentieths` / 20 of a twip apart: a dense curve draws
// most of its markers on top of earlier ones, a sparse one keeps every marker.
void BM_PlusMarkers(benchmark::State& state) {
  const float spacing = static_cast<float>(state.range(0)) / 20.0f;
  cgene::DisplayList plot;
  for (auto _ : state) {
    plot.Clear();
    for (int i = 0; i < kCurvePoints; ++i) {
      const float px = spacing * static_cast<float>(i);
      const float py = 3000.0f + 2000.0f * std::sin(px / 800.0f);
      plot.Line(px - 40, py, px + 40, py);
      plot.Line(px, py - 40, px, py + 40);
    }
    benchmark::DoNotOptimize(plot.Shapes().data());
  }
  state.SetItemsProcessed(state.iterations() * kCurvePoints);
  state.counters["kept"] = static_cast<double>(plot.Shapes().size());
}

}  // namespace

BENCHMARK(BM_GeneralFormat);
BENCHMARK(BM_SnprintfG15);
BENCHMARK(BM_PlotPoint)->ArgName("data_file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlusMarkers)->ArgName("twentieths")->Arg(3)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
