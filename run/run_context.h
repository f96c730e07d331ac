// What a model routine sees of the workbench during one run: the sheet's rows as numbers,
// the run settings, PlotPoint with its data-file line, the message box and the seed source.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "run/canvas.h"
#include "run/data_file.h"
#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/point_log.h"
#include "run/run_progress.h"
#include "sheet/window_state.h"

namespace cgene {

struct RunLength {
  float n;     // row 1: the length of the run, the x-axis end
  float step;  // row 2: the distance between two plotted points
};

// Where a point of the figure's frame (x from 0 to 1 across, y from 0 to 1 up) lies in twips of
// a plot area `width` by `height`, as PlotPoint draws its marker.
struct PlotPlace {
  double x, y;
};
PlotPlace PlaceOnPlot(double x, double y, double width, double height);

struct RunSettings {
  float n;
  float step;
  std::int16_t curves;  // row 3, rounded to the nearest whole number, ties to even
};

// Where the seed of a random run comes from: the clock in the window, a fixed number when a
// script asks for a repeatable run. The seed last used is kept for the run record.
struct SeedSource {
  std::function<std::uint32_t()> clock;
  std::optional<std::uint32_t> fixed;
  std::optional<std::uint32_t> last_used;

  // The seed the next run takes: the fixed one, else the clock's.
  std::uint32_t Next() const { return fixed ? *fixed : clock(); }
};

class RunContext {
 public:
  RunContext(WindowState& window, Canvas& canvas, MessageSink& messages, DataFile& data_file,
             SeedSource& seeds, RunProgress* progress = nullptr, char decimal_mark = '.',
             PointLog* points = nullptr);

  WindowState& Window() { return window_; }
  // The decimal mark of the numbers the run writes into the labels, as in its data file.
  char DecimalMark() const { return decimal_mark_; }

  // The value of a row parsed as a number; a value beyond the 64-bit range stops the run.
  double Value(int row) const;

  // Reads N, step and curves from rows 1-3 and writes N into axis label 6.
  RunSettings ReadRunSettings();
  // The same without the curve count, for a figure whose row 3 is not a count.
  RunLength ReadRunLength();

  // Clamps y to 0..1 in the caller's variable, draws the marker ("+", "x" or "o") at (x, y)
  // and appends the point's line to the data file when one is open; a display list keeps the
  // line's numbers with the marker, file or not, and so does the point log when there is one. Now
  // and then it tells the progress how far the run has come, and stops the run when that asks for
  // it.
  void PlotPoint(std::string_view marker, double x, double& y);

  void ShowMessage(std::string_view text) { messages_.Show(text); }

  // The seed for this run's random generator: the fixed one when given, else the clock's.
  std::uint32_t TakeSeed();

 private:
  WindowState& window_;
  Canvas& canvas_;
  DisplayList* kept_markers_;  // the canvas when it keeps its markers' numbers, else null
  MessageSink& messages_;
  DataFile& data_file_;
  SeedSource& seeds_;
  // Row 1 as the data-file lines scale x by it. The sheet does not change during a run, so it
  // is parsed once, when the run starts.
  double row1_value_;
  RunProgress* progress_;
  char decimal_mark_;
  PointLog* points_;
  unsigned points_to_progress_ = kPointsPerProgress;
  bool plotted_ = false;
};

// Parses a figure code tag: the decimal text of a code of the catalogue, else -1.
int ParseFigureCode(std::string_view tag);

}  // namespace cgene
