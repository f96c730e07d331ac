// What the window's sweep dialog offers and asks: the rows a sweep may vary, the range it
// proposes for one, and the plan of a range over the sheet as it stands. Kept apart from the
// toolkit, so that it reads like the sweep's rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sheet/window_state.h"
#include "workbench/sweep/sweep_plan.h"

namespace cgene::view {

// The rows of the figure shown that a sweep may vary: those with a name and an unlocked value
// box, in row order; none before a figure.
std::vector<int> SweepableRows(const WindowState& sheet);

// The range first proposed for a row: from half to twice its value, within its limits (its
// limits when its value is not above 0), 10 runs, evenly spaced; whole numbers for a row of
// whole numbers, with no more runs than there are whole numbers between.
SweepRange ProposedRange(const WindowState& sheet, int row);

// A number typed into the dialog: blanks about it, and a point or the window's decimal mark;
// none when the text is anything else.
std::optional<double> TypedNumber(std::string_view text, char decimal_mark);
// The same number with its text as a sweep types it: without the blanks, with a point.
struct TypedBound {
  double value;
  std::string text;
};
std::optional<TypedBound> TypedNumberText(std::string_view text, char decimal_mark);

// The sweep of the range over the figure shown: every other sweepable row typed with the text
// it holds now, then the swept row with each value of the range. Or why it cannot run, in a
// line that the dialog shows.
std::variant<SweepPlan, std::string> SweepPlanOf(const WindowState& sheet, const SweepRange& range);

}  // namespace cgene::view
