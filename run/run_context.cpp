#include "run/run_context.h"

#include <cmath>
#include <string>

#include "run/figure_entry.h"
#include "run/plot_frame.h"
#include "run/run_stopped.h"
#include "sheet/number_text.h"

namespace cgene {
namespace {

// Half the width and height of an "x" or a "+".
constexpr double kArm = 40;

}  // namespace

PlotPlace PlaceOnPlot(double x, double y, double width, double height) {
  return {PlotX(width, x), PlotY(height, y)};
}

int ParseFigureCode(std::string_view tag) {
  for (int code = 0; code < kFigureCount; ++code) {
    if (tag == std::to_string(code)) return code;
  }
  return -1;
}

RunContext::RunContext(WindowState& window, Canvas& canvas, MessageSink& messages,
                       DataFile& data_file, SeedSource& seeds, RunProgress* progress,
                       char decimal_mark, PointLog* points)
    : window_(window),
      canvas_(canvas),
      kept_markers_(dynamic_cast<DisplayList*>(&canvas)),
      messages_(messages),
      data_file_(data_file),
      seeds_(seeds),
      row1_value_(ParseNumber(window.Row(1).value)),
      progress_(progress),
      decimal_mark_(decimal_mark),
      points_(points) {}

double RunContext::Value(int row) const {
  if (row < 1 || row > kRowCount) throw RunStopped(kRowOutsideSheetMessage);
  const double value = ParseNumber(window_.Row(row).value);
  if (!std::isfinite(value)) throw RunStopped(kOverflowMessage);
  return value;
}

RunLength RunContext::ReadRunLength() {
  RunLength length{};
  length.n = static_cast<float>(Value(1));
  window_.Label(6).caption = FormatGeneral(length.n, decimal_mark_);
  length.step = static_cast<float>(Value(2));
  CheckArithmetic(length.n, length.step);  // a row 1 or 2 beyond the 32-bit range
  return length;
}

RunSettings RunContext::ReadRunSettings() {
  const RunLength length = ReadRunLength();
  return RunSettings{length.n, length.step, RoundToInt16(Value(3))};
}

void RunContext::PlotPoint(std::string_view marker, double x, double& y) {
  if (!plotted_) {
    plotted_ = true;
    if (progress_ != nullptr) progress_->BeforeFirstPoint();
  }
  // A fault in the model's arithmetic since the last point ends the run before the point.
  CheckArithmetic(x, y);
  // Below, only a y that is not a number or a point far outside the plot area can raise a
  // fault flag; what it raises is not the model's and is cleared at the end. Any other point
  // leaves the flags clear, so they are read once per point.
  bool may_raise = std::isnan(y);
  if (y > 1) y = 1;
  if (!(y >= 0)) y = 0;

  const auto [px, py] = PlaceOnPlot(x, y, canvas_.Width(), canvas_.Height());
  // Within 1e38 twips the marker's ends stay within the 32-bit range.
  may_raise = may_raise || !(std::fabs(px) < 1e38);
  const auto f = [](double v) { return static_cast<float>(v); };
  const char kind = marker.size() == 1 ? marker.front() : '\0';
  switch (kind) {
    case 'x':
      canvas_.Line(f(px - kArm), f(py - kArm), f(px + kArm), f(py + kArm));
      canvas_.Line(f(px + kArm), f(py - kArm), f(px - kArm), f(py + kArm));
      break;
    case '+':
      canvas_.Line(f(px - kArm), f(py), f(px + kArm), f(py));
      canvas_.Line(f(px), f(py - kArm), f(px), f(py + kArm));
      break;
    case 'o':
      canvas_.Circle(f(px), f(py), kCircleRadius);
      break;
    default:
      break;  // any other marker draws nothing, but its point still has its line
  }

  const double a = row1_value_ * x;
  may_raise = may_raise || !std::isfinite(a);
  if (kept_markers_ != nullptr) kept_markers_->MarkerValues(kind, x, a, y);
  if (data_file_.IsOpen()) data_file_.AppendPoint(a, y);
  if (points_ != nullptr) points_->Add(kind, x, a, y);
  if (may_raise) ClearArithmeticFlags();

  if (progress_ != nullptr && --points_to_progress_ == 0) {
    points_to_progress_ = kPointsPerProgress;
    // The point is drawn and written: a cancelled run keeps it.
    if (!progress_->Continue(x)) throw RunStopped(kCancelledMessage);
  }
}

std::uint32_t RunContext::TakeSeed() {
  seeds_.last_used = seeds_.Next();
  return *seeds_.last_used;
}

}  // namespace cgene
