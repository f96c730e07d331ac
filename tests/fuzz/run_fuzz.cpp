// A whole run of any sheet: every row typed and its box left as in the window, then one run
// on the display list with the data file in memory. The input's lines are those of
// tests/fuzz/fuzz_sheet.h.
#include <algorithm>
#include <cmath>
#include <string>

#include "sheet/number_text.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_sheet.h"
#include "tests/support/data_lines.h"

namespace {

using cgene::fuzz::Finding;

// Every value box that was left holds a value within its limits, where the limits are
// numbers as the sheet prints them (whole ones for a box that rounds) and the minimum is not
// above the maximum.
void CheckWithinLimits(const cgene::WindowState& window, int rows_left) {
  const auto tidy = [](const std::string& text, bool integer) {
    if (text.empty()) return true;
    const double value = cgene::ParseNumber(text);
    return text == cgene::FormatGeneral(value) && (!integer || value == std::floor(value));
  };
  for (int r = 1; r <= rows_left; ++r) {
    const cgene::ParameterRow& row = window.Row(r);
    if (row.locked || !tidy(row.min, row.HasIntegerMark()) ||
        !tidy(row.max, row.HasIntegerMark())) {
      continue;
    }
    const double min = cgene::ParseNumber(row.min);
    const double max = cgene::ParseNumber(row.max);
    const double value = cgene::ParseNumber(row.value);
    if (min <= max && !(value >= min && value <= max)) {
      Finding("a row left its box outside its limits", row.name + " = " + row.value);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = cgene::fuzz::Lines(cgene::fuzz::Bytes(data, size));
  cgene::fuzz::TypedSheet sheet = cgene::fuzz::TypeSheet(lines);
  CheckWithinLimits(sheet.window, sheet.rows_left);
  cgene::fuzz::CappedRun run;
  cgene::fuzz::RunCapped(sheet.window, lines, run);

  const std::vector<std::string>& messages = run.messages.texts;
  if (messages.size() > 1) {
    Finding("a run showed more than one message", messages[0] + "\n" + messages[1]);
  }
  if (!messages.empty() && messages[0].empty()) Finding("an empty message");
  if (const std::string fault = cgene::testing::DataLineFault(run.data_file); !fault.empty()) {
    Finding("a malformed data line", fault);
  }
  const auto data_lines =
      static_cast<std::size_t>(std::count(run.data_file.begin(), run.data_file.end(), '\n'));
  if (data_lines != run.canvas.Markers() && !sheet.window.Row(1).value.empty()) {
    Finding("the data file does not hold one line per plotted point",
            std::to_string(data_lines) + " lines, " + std::to_string(run.canvas.Markers()) +
                " points" + (run.capped ? " (cut off)" : ""));
  }
  return 0;
}
