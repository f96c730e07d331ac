#include "window/window_picture.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "run/shape_relay.h"
#include "sheet/control_ids.h"
#include "window/control_id.h"
#include "window/main_window.h"
#include "window/plot_area.h"
#include "window/plot_picture.h"
#include "window/png_file.h"
#include "window/processors.h"
#include "window/svg_file.h"
#include "workbench/record/picture_record.h"
#include "workbench/record/run_record.h"

namespace cgene::view {

namespace {

// A headless program has no application object of its own: one is made for its pictures and
// kept until EndPictures.
std::unique_ptr<QApplication> made_for_pictures;

void EnsureApplication() {
  if (QApplication::instance() == nullptr) {
    // The runner's stderr carries the message boxes only: the toolkit's notes stay out of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
      if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
    });
    // A headless runner needs no display: the offscreen platform renders the window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cgene-batch";
    static char* argv[] = {name, nullptr};
    made_for_pictures = std::make_unique<QApplication>(argc, argv);
  }
}

// The PNG of the window as it stands, with the record of the workbench's last run.
std::string PngOfWindow(MainWindow& main_window, Workbench& workbench) {
  const std::string png = PngFile(main_window.grab().toImage());
  if (png.empty()) return {};
  const auto record = RecordOfLastRun(workbench);
  return record ? PngWithRecord(png, RecordText(*record)) : png;
}

}  // namespace

WindowForPictures::WindowForPictures(Workbench& workbench) : workbench_(workbench) {
  EnsureApplication();
  main_window_ = MainWindow::ForPicture(workbench);
  main_window_->Refresh();
}

WindowForPictures::~WindowForPictures() = default;

std::string WindowForPictures::Picture(PictureScope scope, PictureFormat format) {
  MainWindow& main_window = *main_window_;
  if (scope == PictureScope::kFigure) {
    return format == PictureFormat::kPng ? PlotPicturePng(main_window, workbench_)
                                         : PlotPictureSvg(main_window, workbench_);
  }
  if (format == PictureFormat::kPng) return PngOfWindow(main_window, workbench_);
  const std::string svg = SvgFile(main_window, main_window.size(), workbench_.State().title,
                                  [&](QPainter& painter) { main_window.render(&painter); });
  const auto record = RecordOfLastRun(workbench_);
  return !record || svg.empty() ? svg : SvgWithRecord(svg, RecordText(*record));
}

void WindowForPictures::ShowSummary(const SweepSummary& summary) {
  main_window_->findChild<PlotArea*>(ControlId(kPlotAreaId))->ShowSummary(&summary);
  main_window_->Refresh();
}

WindowPngAsDrawn::WindowPngAsDrawn(Workbench& workbench) : workbench_(workbench) {}

void WindowPngAsDrawn::RunAlongside(const std::function<void()>& runs) {
  // On one processor the two threads would only take turns: the window is made first, and its
  // plot area paints as the runs draw, in the same thread.
  if (ProcessorsOfThisProcess() < 2) {
    EnsureApplication();
    main_window_ = MainWindow::ForPicture(workbench_);
    main_window_->Refresh();
    WindowPlotArea().PaintAsDrawn();
    runs();
    return;
  }
  // The runs start at once on a thread of their own, drawing at the plot area's size, and the
  // window is made meanwhile.
  EnsureApplication();
  DisplayList& plot = workbench_.Plot();
  MainWindow::SizeDrawingForPlotArea(plot);
  ShapeRelay relay;
  plot.PassOnTo(&relay);
  std::exception_ptr failure;
  std::thread running([&] {
    try {
      runs();
    } catch (...) {
      failure = std::current_exception();
    }
    plot.PassOn();  // the last shapes of the last drawing
    relay.Close();
  });
  KeepOffThisProcessor(running);
  std::exception_ptr painting_failure;
  ShapeBatch batch;
  try {
    main_window_ = MainWindow::ForPicture(workbench_);
    while (relay.Next(batch)) WindowPlotArea().PaintBatch(batch);
  } catch (...) {
    // The runs go on to their end all the same, their batches taken and dropped.
    painting_failure = std::current_exception();
    while (relay.Next(batch)) {
    }
  }
  running.join();
  if (failure) std::rethrow_exception(failure);
  if (painting_failure) std::rethrow_exception(painting_failure);
  WindowPlotArea().PaintAsDrawn();
}

PlotArea& WindowPngAsDrawn::WindowPlotArea() {
  return *main_window_->findChild<PlotArea*>(ControlId(kPlotAreaId));
}

WindowPngAsDrawn::~WindowPngAsDrawn() = default;

std::string WindowPngAsDrawn::Png() {
  main_window_->Refresh();  // the state the runs left
  return PngOfWindow(*main_window_, workbench_);
}

void EndPictures() {
  made_for_pictures.reset();
}

}  // namespace cgene::view
