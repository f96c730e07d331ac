#include "batch/sweep_report.h"

#include <algorithm>

#include "run/one_line_text.h"
#include "sheet/window_state.h"
#include "workbench/figure_table.h"

namespace cgene::batch {

void SweepOnTerminal::RunDone(std::size_t done, std::size_t total) {
  terminal_.Tell("sweep " + std::to_string(done) + "/" + std::to_string(total) +
                 " runs (Ctrl-C cancels)");
}

std::string RunName(const SweepResult& result, std::size_t run) {
  WindowState sheet;
  ApplyFigureSetup(sheet, result.plan.figure);
  const std::vector<std::string>& values = result.runs[run].used_values;
  std::string name = "run " + std::to_string(run + 1) + " (";
  for (std::size_t i = 0; i < result.plan.rows.size(); ++i) {
    if (i != 0) name += ", ";
    name += OneLine(sheet.Row(result.plan.rows[i].row).name) + " = " + OneLine(values[i]);
  }
  if (const auto seed = result.runs[run].seed) {
    name += (result.plan.rows.empty() ? "seed " : ", seed ") + std::to_string(*seed);
  }
  return name + ")";
}

bool TellSweepMessages(const SweepResult& result, std::ostream& err) {
  bool told = false;
  for (std::size_t k = 0; k < result.runs.size(); ++k) {
    if (result.runs[k].messages.empty()) continue;
    const std::string name = RunName(result, k);
    for (const std::string& message : result.runs[k].messages)
      err << name << ": " << message << '\n';
    told = true;
  }
  if (result.cancelled) {
    const auto finished = std::ranges::count_if(result.runs, &SweepRun::finished);
    err << "cgene-batch: the sweep was cancelled after " << finished << " of " << result.runs.size()
        << " runs\n";
    told = true;
  }
  return told;
}

}  // namespace cgene::batch
