#include "workbench/view/run_legend.h"

#include "workbench/figure_table.h"

namespace cgene {

std::string RunLegend(const Workbench::LastRun& run) {
  std::string legend(FigureTable()[static_cast<std::size_t>(run.figure)].caption);
  WindowState defaults;
  ApplyFigureSetup(defaults, run.figure);
  std::string changes;
  for (int row = 1; row <= kRowCount; ++row) {
    const ParameterRow& used = run.rows[static_cast<std::size_t>(row - 1)];
    if (used.value == defaults.Row(row).value) continue;
    changes += changes.empty() ? ": " : ", ";
    changes += used.name.empty() ? "row " + std::to_string(row) : used.name;
    changes += " = " + used.value;
  }
  return legend + (changes.empty() ? " (defaults)" : changes);
}

}  // namespace cgene
