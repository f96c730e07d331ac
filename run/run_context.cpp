#include "run/run_context.h"

#include <cmath>
#include <string>

#include "run/run_stopped.h"
#include "sheet/number_text.h"

namespace cgene {

int ParseFigureCode(std::string_view tag) {
  for (int code = 0; code <= 30; ++code) {
    if (tag == std::to_string(code)) return code;
  }
  return -1;
}

int RunContext::FigureCode() const {
  return ParseFigureCode(window_.title_tag);
}

double RunContext::Value(int row) const {
  if (row < 1 || row > kRowCount) throw RunStopped(kRowOutsideSheetMessage);
  const double value = ParseNumber(window_.Row(row).value);
  if (!std::isfinite(value)) throw RunStopped(kOverflowMessage);
  return value;
}

RunLength RunContext::ReadRunLength() {
  RunLength length{};
  length.n = static_cast<float>(Value(1));
  window_.Label(6).caption = FormatGeneral(length.n);
  length.step = static_cast<float>(Value(2));
  CheckArithmetic(length.n, length.step);  // a row 1 or 2 beyond the 32-bit range
  return length;
}

RunSettings RunContext::ReadRunSettings() {
  const RunLength length = ReadRunLength();
  return RunSettings{length.n, length.step, RoundToInt16(Value(3))};
}

void RunContext::PlotPoint(std::string_view marker, double x, double& y) {
  // A fault in the model's arithmetic since the last point ends the run before the point.
  CheckArithmetic(x, y);
  if (y > 1) y = 1;
  if (!(y >= 0)) y = 0;

  const double w = canvas_.Width();
  const double h = canvas_.Height();
  const double px = w * x;
  const double py = h * 0.99 * (1 - y) + 20;
  const auto f = [](double v) { return static_cast<float>(v); };
  if (marker == "x") {
    canvas_.Line(f(px - 40), f(py - 40), f(px + 40), f(py + 40));
    canvas_.Line(f(px + 40), f(py - 40), f(px - 40), f(py + 40));
  } else if (marker == "+") {
    canvas_.Line(f(px - 40), f(py), f(px + 40), f(py));
    canvas_.Line(f(px), f(py - 40), f(px), f(py + 40));
  } else if (marker == "o") {
    canvas_.Circle(f(px), f(py), 20.0f);
  }

  if (data_file_.IsOpen()) {
    const std::string& row1 = window_.Row(1).value;
    if (row1 != row1_text_) {
      row1_text_ = row1;
      row1_value_ = ParseNumber(row1);
    }
    data_file_.AppendPoint(row1_value_ * x, y);
  }
  // What the drawing itself raised (a point far outside the plot area) is not the model's.
  ClearArithmeticFlags();
}

std::uint32_t RunContext::TakeSeed() {
  const std::uint32_t seed = seeds_.fixed ? *seeds_.fixed : seeds_.clock();
  seeds_.last_used = seed;
  return seed;
}

}  // namespace cgene
