// A run of a figure with edits whose outputs all stay in memory: its data file's lines, its
// points, the window's state as JSON after it and its messages, as the module cgene hands
// them to Python. The run is cgene-batch's FIGURE ROW=TEXT ... with --data and --state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "workbench/figure_run.h"
#include "workbench/run_points.h"

namespace cgene {

struct MemoryRun {
  std::string data;                 // the data file's lines, each with its CR LF
  std::optional<int> drawn_figure;  // the figure of the run drawn; none before any run
  RunPoints points;                 // the points of the run drawn, for its tidy table
  std::string state;                // the state as cgene-batch --state prints it
  std::vector<std::string> messages;
  std::optional<std::uint32_t> seed;  // the seed a random figure took
  std::vector<TidiedEdit> tidied;     // the edits that leaving their boxes tidied
};

// The figure's button, the edits and one "Repeat simulation" after them, on a workbench of its
// own; `seed` fixes a random figure's seed, the clock's seconds give it otherwise.
MemoryRun RunInMemory(int figure, std::span<const RowEdit> edits,
                      std::optional<std::uint32_t> seed);

}  // namespace cgene
