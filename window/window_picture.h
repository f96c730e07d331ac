// Pictures rendered offscreen for a program without a window of its own (cgene-batch), each
// carrying the record of the workbench's last run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "workbench/sweep/sweep_summary.h"
#include "workbench/workbench.h"

namespace cgene::view {

enum class PictureFormat { kPng, kSvg };
// What a picture shows: the whole window, or the figure alone as "Save picture..." makes it.
enum class PictureScope { kWindow, kFigure };

class MainWindow;
class PlotArea;

// The window made offscreen, once, for the pictures of this workbench as its runs left it.
class WindowForPictures {
 public:
  explicit WindowForPictures(Workbench& workbench);
  ~WindowForPictures();
  WindowForPictures(const WindowForPictures&) = delete;
  WindowForPictures& operator=(const WindowForPictures&) = delete;

  // The picture as the bytes of a file, with the record of the last run; empty when it cannot
  // be made. The whole window's SVG draws the plot area shape by shape; the figure alone has
  // its title over the plot area and its axis labels, its PNG at print resolution.
  std::string Picture(PictureScope scope, PictureFormat format);
  // The plot area shows the summary of the sweep the workbench shows, in place of its family.
  void ShowSummary(const SweepSummary& summary);

 private:
  Workbench& workbench_;
  std::unique_ptr<MainWindow> main_window_;
};

// The window made before the runs, for a PNG of the window and no other picture: its plot area
// paints each shape as the runs draw it and nothing keeps the shapes, so that the picture
// costs its pixels rather than a list of every shape drawn. The runs report their progress and
// their messages as they would without the window.
class WindowPngAsDrawn {
 public:
  explicit WindowPngAsDrawn(Workbench& workbench);
  ~WindowPngAsDrawn();
  WindowPngAsDrawn(const WindowPngAsDrawn&) = delete;
  WindowPngAsDrawn& operator=(const WindowPngAsDrawn&) = delete;

  // Calls `runs`, which run figures on the workbench, on a thread of their own, while this
  // thread makes the window and paints what they draw as it is handed on; returns when both
  // are done. Called once, before Png.
  void RunAlongside(const std::function<void()>& runs);

  // The bytes of the file, as WindowForPictures makes them after the same runs.
  std::string Png();

 private:
  PlotArea& WindowPlotArea();

  Workbench& workbench_;
  std::unique_ptr<MainWindow> main_window_;  // made with the runs
};

// Ends what the pictures needed of the toolkit, before the program ends.
void EndPictures();

}  // namespace cgene::view
