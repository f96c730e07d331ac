// Leaving one value box with any text, any limits and any marks. Input lines: the value, the
// minimum, the maximum, the value box's tag ("integer" is the integer mark), the figure code
// in the title's tag, the row number.
#include <algorithm>
#include <cmath>
#include <string>

#include "sheet/form_procedures.h"
#include "sheet/number_text.h"
#include "sheet/window_state.h"
#include "tests/fuzz/fuzz_input.h"
#include "workbench/figure_table.h"
#include "workbench/normalisation.h"

namespace {

using cgene::fuzz::Finding;

constexpr int kMethuselahFigure = 15;
constexpr int kMeanLifeRow = 5;

bool SameRow(const cgene::ParameterRow& a, const cgene::ParameterRow& b) {
  return a.name == b.name && a.value == b.value && a.min == b.min && a.max == b.max &&
         a.locked == b.locked && a.tag == b.tag;
}

bool SameState(const cgene::WindowState& a, const cgene::WindowState& b) {
  for (int r = 1; r <= cgene::kRowCount; ++r) {
    if (!SameRow(a.Row(r), b.Row(r))) return false;
  }
  for (int n = 1; n <= cgene::kAxisLabelCount; ++n) {
    if (a.Label(n).caption != b.Label(n).caption || a.Label(n).visible != b.Label(n).visible) {
      return false;
    }
  }
  return a.title == b.title && a.title_tag == b.title_tag &&
         a.output_file_name == b.output_file_name;
}

// A limit as a figure or a user writes it: empty, or a number as the sheet prints it (15
// significant digits at most), and a whole number where the box rounds to whole numbers.
bool TidyLimit(const std::string& text, bool integer) {
  if (text.empty()) return true;
  const double value = cgene::ParseNumber(text);
  return text == cgene::FormatGeneral(value) && (!integer || value == std::floor(value));
}

int RowNumber(std::string_view text) {
  const double value = cgene::ParseNumber(text);
  if (!(value >= 1 && value <= cgene::kRowCount)) return 1;
  return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = cgene::fuzz::Lines(cgene::fuzz::Bytes(data, size));
  const auto line = [&](std::size_t i) { return cgene::fuzz::Line(lines, i).value_or(""); };
  const int row = RowNumber(line(5));

  cgene::WindowState window;
  cgene::SetParameterRow(window, static_cast<std::int16_t>(row), "fuzzed", line(0), line(1),
                         line(2));
  cgene::ParameterRow& typed = window.Row(row);
  typed.tag = std::string(line(3));
  window.title_tag = std::string(line(4));
  const cgene::WindowState before = window;

  cgene::NormaliseValueBox(window, row);

  if (typed.locked) {
    if (!SameState(window, before)) Finding("leaving a locked box changed the sheet");
    return 0;
  }
  const bool coupled = window.title_tag == std::to_string(kMethuselahFigure) && row == kMeanLifeRow;
  cgene::WindowState others = window;
  others.Row(row) = before.Row(row);
  if (coupled) {
    for (const int derived : {1, 2, 6}) others.Row(derived) = before.Row(derived);
    others.Label(6) = before.Label(6);
  }
  if (!SameState(others, before)) Finding("leaving a box changed what it does not own");

  if (!TidyLimit(typed.min, typed.HasIntegerMark()) ||
      !TidyLimit(typed.max, typed.HasIntegerMark())) {
    return 0;
  }
  const double value = cgene::ParseNumber(typed.value);
  const double min = cgene::ParseNumber(typed.min);
  const double max = cgene::ParseNumber(typed.max);
  if (!(min <= max)) return 0;
  if (!(value >= min && value <= max)) {
    Finding("the value left the box outside its limits", typed.value);
  }

  // Leaving the box once more changes nothing, unless a second comma is still waiting for its
  // turn to become the decimal mark, an empty limit has emptied the box, or an emptied mean
  // life got its minimum without the rows that follow it.
  if (std::count(line(0).begin(), line(0).end(), ',') > 1) return 0;
  if (typed.min.empty() || typed.max.empty()) return 0;
  const bool emptied = line(0).find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
  if (coupled && emptied) return 0;
  const cgene::WindowState once = window;
  cgene::NormaliseValueBox(window, row);
  if (!SameState(window, once)) Finding("leaving the box a second time changed it", typed.value);
  return 0;
}
