// A sheet typed from the fuzzer's lines and one short run of it, as fuzz_run and fuzz_tidy_csv
// make them. Input lines: the figure (a code 0-30 presses its button; any other text stays in
// the title's tag, so no model runs), the seed of the random figure, the texts of rows 1-30,
// then "min|max" for rows 16-30, the limits a user may edit on the second page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/display_list.h"
#include "run/message_sink.h"
#include "run/point_log.h"
#include "run/run_context.h"
#include "run/run_driver.h"
#include "sheet/window_state.h"
#include "tests/fuzz/fuzz_input.h"
#include "workbench/figure_table.h"
#include "workbench/normalisation.h"

namespace cgene::fuzz {

inline constexpr std::size_t kFigureLine = 0;
inline constexpr std::size_t kSeedLine = 1;
inline constexpr std::size_t kFirstRowLine = 2;
inline constexpr std::size_t kFirstLimitsLine = kFirstRowLine + kRowCount;
inline constexpr int kFirstEditableLimitsRow = 16;

// The fuzzer's bound on one run, not the program's: the run is cut off when it starts to
// draw one more point than this.
inline constexpr std::size_t kMaxPoints = 400;
struct PointCapReached {};

// Draws into a display list and counts the markers: a "+" or an "x" is two lines, an "o"
// one circle, and the models draw nothing else.
class CappedCanvas final : public Canvas {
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

  DisplayList plot_;
  std::size_t lines_ = 0;
  std::size_t circles_ = 0;
};

inline std::uint32_t SeedOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

inline void SetFigure(WindowState& window, std::string_view figure) {
  const auto code = FindFigure(figure);
  if (code && figure.find_first_not_of("0123456789") == std::string_view::npos) {
    ApplyFigureSetup(window, *code);
  } else {
    window.title_tag = std::string(figure);
  }
}

inline void TypeLimits(WindowState& window, const std::vector<std::string_view>& lines) {
  for (int row = kFirstEditableLimitsRow; row <= kRowCount; ++row) {
    const auto limits =
        Line(lines, kFirstLimitsLine + static_cast<std::size_t>(row - kFirstEditableLimitsRow));
    if (!limits) return;
    const auto bar = limits->find('|');
    window.Row(row).min = std::string(limits->substr(0, bar));
    window.Row(row).max = bar == std::string_view::npos ? "" : std::string(limits->substr(bar + 1));
  }
}

// The text the input types into row `row` (1-30), none when the input has no line for it.
inline std::optional<std::string_view> TypedText(const std::vector<std::string_view>& lines,
                                                 int row) {
  return Line(lines, kFirstRowLine + static_cast<std::size_t>(row - 1));
}

// Types the rows that the input gives, from row 1 on, leaving each box with the decimal mark
// of the user's number settings; returns how many.
inline int TypeAndLeaveRows(WindowState& window, const std::vector<std::string_view>& lines,
                            char decimal_mark = '.') {
  int row = 1;
  for (; row <= kRowCount; ++row) {
    const auto text = TypedText(lines, row);
    if (!text) break;
    ParameterRow& typed = window.Row(row);
    if (!typed.locked) typed.value = std::string(*text);
    NormaliseValueBox(window, row, decimal_mark);
  }
  return row - 1;
}

// The whole sheet of the input: its figure, its limits and its rows typed and left.
struct TypedSheet {
  WindowState window;
  int rows_left = 0;
};

inline TypedSheet TypeSheet(const std::vector<std::string_view>& lines, char decimal_mark = '.') {
  TypedSheet sheet;
  SetFigure(sheet.window, lines[kFigureLine]);
  TypeLimits(sheet.window, lines);
  sheet.rows_left = TypeAndLeaveRows(sheet.window, lines, decimal_mark);
  sheet.window.output_file_name = "in memory";
  return sheet;
}

// One run of the sheet on a capped canvas, its data file in memory, seeded from the input's
// seed line.
struct CappedRun {
  CappedCanvas canvas;
  RecordingMessages messages;
  std::string data_file;
  bool capped = false;
};

// Runs the figure of the sheet's title tag (nothing when it names none); `points`, when given,
// logs every point plotted.
inline void RunCapped(WindowState& window, const std::vector<std::string_view>& lines,
                      CappedRun& run, char decimal_mark = '.', PointLog* points = nullptr) {
  const int code = ParseFigureCode(window.title_tag);
  const ModelRoutine model =
      code < 0 ? nullptr : FigureTable()[static_cast<std::size_t>(code)].entry.model;
  SeedSource seeds;
  seeds.fixed = SeedOf(Line(lines, kSeedLine).value_or(""));
  try {
    RunModel(
        window,
        RunServices{run.canvas, run.messages, seeds, &run.data_file, nullptr, decimal_mark, points},
        model);
  } catch (const PointCapReached&) {
    run.capped = true;
  }
}

}  // namespace cgene::fuzz
