// A whole run of any sheet: every row typed and its box left as in the window, then one run
// on the display list with the data file in memory. Input lines: the figure (a code 0-30
// presses its button; any other text stays in the title's tag, so no model runs), the seed
// of the random figure, the texts of rows 1-30, then "min|max" for rows 16-30, the limits a
// user may edit on the second page.
#include <algorithm>
#include <cmath>
#include <string>

#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/run_context.h"
#include "run/run_driver.h"
#include "run/run_stopped.h"
#include "sheet/number_text.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/data_lines.h"
#include "workbench/figure_table.h"
#include "workbench/normalisation.h"

namespace {

using cgene::fuzz::Finding;

constexpr std::size_t kFigureLine = 0;
constexpr std::size_t kSeedLine = 1;
constexpr std::size_t kFirstRowLine = 2;
constexpr std::size_t kFirstLimitsLine = kFirstRowLine + cgene::kRowCount;
constexpr int kFirstEditableLimitsRow = 16;

// The fuzzer's bound on one run, not the program's: the run is cut off when it starts to
// draw one more point than this.
constexpr std::size_t kMaxPoints = 400;
struct PointCapReached {};

// Draws into a display list and counts the markers: a "+" or an "x" is two lines, an "o"
// one circle, and the models draw nothing else.
class CappedCanvas final : public cgene::Canvas {
 public:
  void Clear() override { plot_.Clear(); }
  float Width() const override { return plot_.Width(); }
  float Height() const override { return plot_.Height(); }
  void Line(float x1, float y1, float x2, float y2) override {
    if (lines_ % 2 == 0) BeginMarker();
    ++lines_;
    plot_.Line(x1, y1, x2, y2);
  }
  void Circle(float cx, float cy, float radius) override {
    BeginMarker();
    ++circles_;
    plot_.Circle(cx, cy, radius);
  }
  void Print(float x, float y, std::string_view text) override { plot_.Print(x, y, text); }

  std::size_t Markers() const { return lines_ / 2 + circles_; }

 private:
  void BeginMarker() const {
    if (Markers() >= kMaxPoints) throw PointCapReached{};
  }

  cgene::DisplayList plot_;
  std::size_t lines_ = 0;
  std::size_t circles_ = 0;
};

std::uint32_t SeedOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

void SetFigure(cgene::WindowState& window, std::string_view figure) {
  const auto code = cgene::FindFigure(figure);
  if (code && figure.find_first_not_of("0123456789") == std::string_view::npos) {
    cgene::ApplyFigureSetup(window, *code);
  } else {
    window.title_tag = std::string(figure);
  }
}

void TypeLimits(cgene::WindowState& window, const std::vector<std::string_view>& lines) {
  for (int row = kFirstEditableLimitsRow; row <= cgene::kRowCount; ++row) {
    const auto limits = cgene::fuzz::Line(
        lines, kFirstLimitsLine + static_cast<std::size_t>(row - kFirstEditableLimitsRow));
    if (!limits) return;
    const auto bar = limits->find('|');
    window.Row(row).min = std::string(limits->substr(0, bar));
    window.Row(row).max = bar == std::string_view::npos ? "" : std::string(limits->substr(bar + 1));
  }
}

// Types the rows that the input gives, from row 1 on, leaving each box; returns how many.
int TypeAndLeaveRows(cgene::WindowState& window, const std::vector<std::string_view>& lines) {
  int row = 1;
  for (; row <= cgene::kRowCount; ++row) {
    const auto text = cgene::fuzz::Line(lines, kFirstRowLine + static_cast<std::size_t>(row - 1));
    if (!text) break;
    cgene::ParameterRow& typed = window.Row(row);
    if (!typed.locked) typed.value = std::string(*text);
    cgene::NormaliseValueBox(window, row);
  }
  return row - 1;
}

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
  cgene::WindowState window;
  SetFigure(window, lines[kFigureLine]);
  TypeLimits(window, lines);
  CheckWithinLimits(window, TypeAndLeaveRows(window, lines));
  window.output_file_name = "in memory";

  const int code = cgene::ParseFigureCode(window.title_tag);
  const cgene::ModelRoutine model =
      code < 0 ? nullptr : cgene::FigureTable()[static_cast<std::size_t>(code)].entry.model;
  CappedCanvas canvas;
  cgene::RecordingMessages messages;
  cgene::SeedSource seeds;
  seeds.fixed = SeedOf(cgene::fuzz::Line(lines, kSeedLine).value_or(""));
  std::string data_file;
  bool capped = false;
  try {
    cgene::RunModel(window, cgene::RunServices{canvas, messages, seeds, &data_file}, model);
  } catch (const PointCapReached&) {
    capped = true;
  }

  if (messages.texts.size() > 1) {
    Finding("a run showed more than one message", messages.texts[0] + "\n" + messages.texts[1]);
  }
  if (!messages.texts.empty() && messages.texts[0].empty()) Finding("an empty message");
  if (const std::string fault = cgene::testing::DataLineFault(data_file); !fault.empty()) {
    Finding("a malformed data line", fault);
  }
  const auto data_lines =
      static_cast<std::size_t>(std::count(data_file.begin(), data_file.end(), '\n'));
  if (data_lines != canvas.Markers() && !window.Row(1).value.empty()) {
    Finding("the data file does not hold one line per plotted point",
            std::to_string(data_lines) + " lines, " + std::to_string(canvas.Markers()) + " points" +
                (capped ? " (cut off)" : ""));
  }
  return 0;
}
