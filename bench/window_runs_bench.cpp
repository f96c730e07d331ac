// The two heaviest runs in the window against the same runs without it: a click on "Repeat
// simulation" until the plot area has shown the new drawing, against the workbench's run with
// its drawing left out, as cgene-batch makes it; the painting of H2's drawing alone, and the
// making of the window with its first frame. Both write
// their data file to /tmp. Run on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "heavy_sheets.h"
#include "run/message_sink.h"
#include "window/main_window.h"
#include "window/plot_painter.h"
#include "workbench/figure_run.h"
#include "workbench/workbench.h"

namespace {

using cgene::bench::HeavySheet;
using cgene::bench::kH1;
using cgene::bench::kH2;

std::string DataPath() {
  return "/tmp/cgene-bench-window-" + std::to_string(::getpid()) + ".txt";
}

void PrepareSheet(cgene::Workbench& workbench, const HeavySheet& run) {
  workbench.TypeOutputFileName(DataPath());
  cgene::RunFigureWithEdits(workbench, run.figure, run.edits, {.repeat = cgene::Repeat::kNever});
}

void BatchRun(benchmark::State& state, const HeavySheet& run) {
  cgene::RecordingMessages messages;
  cgene::Workbench workbench(messages, cgene::Drawing::kLeftOut);
  PrepareSheet(workbench, run);
  for (auto _ : state) workbench.RunSimulation();
  std::remove(DataPath().c_str());
}

void WindowRun(benchmark::State& state, const HeavySheet& run) {
  cgene::RecordingMessages messages;
  cgene::Workbench workbench(messages);
  cgene::view::MainWindow form(workbench);
  form.show();
  PrepareSheet(workbench, run);
  form.Refresh();
  QApplication::processEvents();
  auto* repeat = form.findChild<QPushButton*>("Execute");
  for (auto _ : state) {
    repeat->click();
    QApplication::processEvents();  // the plot area's paint
  }
  std::remove(DataPath().c_str());
}

// H2's drawing painted into a plot area's backing image: the painting alone of a window run.
void BM_PaintH2(benchmark::State& state) {
  cgene::RecordingMessages messages;
  cgene::Workbench workbench(messages);
  PrepareSheet(workbench, kH2);
  workbench.TypeOutputFileName("");
  workbench.RunSimulation();
  const cgene::DisplayList& plot = workbench.Plot();
  constexpr double kPixelsPerTwip = 96.0 / 1440.0;
  const QSize size(static_cast<int>(plot.Width() * kPixelsPerTwip),
                   static_cast<int>(plot.Height() * kPixelsPerTwip));
  for (auto _ : state) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    cgene::view::PaintShapes(painter, plot, 0, kPixelsPerTwip);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(plot.Shapes().size()));
}

// The window made and shown with its first frame painted, as at the program's start.
void BM_OpenWindow(benchmark::State& state) {
  cgene::RecordingMessages messages;
  cgene::Workbench workbench(messages);
  for (auto _ : state) {
    cgene::view::MainWindow form(workbench);
    form.show();
    QApplication::processEvents();
  }
}

void BM_BatchH1(benchmark::State& state) {
  BatchRun(state, kH1);
}
void BM_WindowH1(benchmark::State& state) {
  WindowRun(state, kH1);
}
void BM_BatchH2(benchmark::State& state) {
  BatchRun(state, kH2);
}
void BM_WindowH2(benchmark::State& state) {
  WindowRun(state, kH2);
}

}  // namespace

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintH2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchH1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowH1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchH2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowH2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
