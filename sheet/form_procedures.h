// The form procedures that every figure setup is written in.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "sheet/window_state.h"

namespace cgene {

// Sets axis label n's caption (one character per line for the vertical labels 1-3 and 7-12);
// show 1 shows it, 0 hides it, any other value leaves its visibility.
void SetAxisLabel(WindowState& window, std::int16_t n, std::string_view text, std::int16_t show);

// Fills a row; a minimum of exactly "-" locks its value box.
void SetParameterRow(WindowState& window, std::int16_t row, std::string_view name,
                     std::string_view value, std::string_view min, std::string_view max);

// Unlocks the value boxes of rows from..30 when flag is -1.
void UnlockRows(WindowState& window, std::int16_t from, std::int16_t flag);

// One line of a figure's setup table.
struct RowSetup {
  std::int16_t row;
  std::string_view name;
  std::string_view value;
  std::string_view min;
  std::string_view max;
};

// Applies a setup table in order, as the same SetParameterRow calls would.
void SetParameterRows(WindowState& window, std::span<const RowSetup> rows);

}  // namespace cgene

namespace cgene {

// Steps shared by every figure button before the figure's own setup: the plot-independent
// reset of the axis labels and rows 1-30 to the common starting state.
void ApplyCommonStart(WindowState& window);

}  // namespace cgene
