// What the sweep dialog of the window and of the page offers and asks: the rows a sweep may
// vary, the sweep it proposes for one, its texts, and the plan of what was typed into it over
// the sheet as it stands. Both faces show these and build their plan here, so that a sweep
// typed the same way runs the same in both.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sheet/window_state.h"
#include "workbench/sweep/sweep_plan.h"

namespace cgene {

// The rows of the figure shown that a sweep may vary: those with a name and an unlocked value
// box, in row order; none before a figure.
std::vector<int> SweepableRows(const WindowState& sheet);

// The dialog's fields as texts: what it proposes, or what was typed into it.
struct SweepFields {
  int row = 0;
  std::string from;
  std::string to;
  std::string count;
  Spacing spacing = Spacing::kLinear;
  // Replicates: a count of runs of each value, each with its own seed, from the first seed up;
  // an empty count runs each value once with the sweep's one seed.
  std::string replicates = {};
  std::string first_seed = {};
  bool operator==(const SweepFields&) const = default;
};

// The sweep first proposed for a row: from half to twice its value, within its limits (its
// limits when its value is not above 0), in 10 even steps; whole numbers for a row of whole
// numbers, with no more runs than there are whole numbers between; no replicates, and 1 as
// their first seed.
SweepFields ProposedSweep(const WindowState& sheet, int row);

// The sweep of the fields over the figure shown: every other sweepable row typed with the text
// it holds now, then the swept row with each value of the range, the bounds run as typed, each
// value run with each seed of the replicates when they are asked for. A number may have blanks
// about it and a point or decimal_mark; the counts and the seed are whole numbers. Or why it
// cannot run, as a sentence that the dialog shows.
std::variant<SweepPlan, std::string> SweepPlanOfFields(const WindowState& sheet,
                                                       const SweepFields& fields,
                                                       char decimal_mark);

// The dialog's words. A label's "&" stands before the letter that Alt takes to its field in the
// window; the page shows the label without it (PlainLabel).
struct SweepDialogTexts {
  std::string_view title;  // followed by the figure's caption
  std::string_view row;
  std::string_view from;
  std::string_view to;
  std::string_view count;
  std::string_view spacing;
  std::string_view even;
  std::string_view logarithmic;
  std::string_view replicates;
  std::string_view first_seed;
  std::string_view note;
  std::string_view run;
  std::string_view cancel;
  // The refusals of what was typed, after a field's plain label and its text in quotes.
  std::string_view not_a_number;
  std::string_view not_a_whole_number;
  std::string_view not_a_seed;
  std::string_view no_row;
};

inline constexpr SweepDialogTexts kSweepDialogTexts{
    .title = "Sweep a row of ",
    .row = "&Row",
    .from = "&From",
    .to = "&To",
    .count = "R&uns",
    .spacing = "&Spacing",
    .even = "Even steps",
    .logarithmic = "Logarithmic steps",
    .replicates = "Re&plicates",
    .first_seed = "First s&eed",
    .note =
        "Each run starts from the sheet as it stands. A value outside the row's limits runs at "
        "the nearest limit. Replicates run each value once with each seed from the first seed "
        "up, drawn faint under their mean and band; none when empty.",
    .run = "Run the sweep",
    .cancel = "Cancel",
    .not_a_number = " is not a number.",
    .not_a_whole_number = " is not a whole number.",
    .not_a_seed = " is not a whole number from 0 to 4294967295.",
    .no_row = "This figure has no row that a sweep can vary.",
};

// A line of the core's, a refusal ("a sweep's count must be ...") or what the tidying of a
// sweep's values made of them, as a dialog says it: a capital first, a full stop last.
std::string RefusalSentence(std::string_view line);

// "Sweep a row of Fig. I 2-1".
std::string SweepDialogTitle(std::string_view figure_caption);

// A label without its "&": "R&uns" is "Runs".
std::string PlainLabel(std::string_view label);

}  // namespace cgene
