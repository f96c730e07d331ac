#include "workbench/figure_run.h"

#include "workbench/figure_table.h"

namespace cgene {

void RunFigureWithEdits(Workbench& workbench, int figure, std::span<const RowEdit> edits,
                        RunShape shape) {
  // Without edits, cgene-batch's run is the button's own.
  const bool button_run_counts = shape.repeat == Repeat::kWhenEdited && edits.empty();
  if (shape.log_points && button_run_counts) workbench.LogPoints();
  workbench.SelectFigure(static_cast<std::int16_t>(figure));
  if (shape.log_points && !button_run_counts) workbench.LogPoints();
  TypeEdits(workbench, edits);
  if (!button_run_counts && shape.repeat != Repeat::kNever) workbench.RunSimulation();
}

void TypeEdits(Workbench& workbench, std::span<const RowEdit> edits) {
  for (const RowEdit& edit : edits) {
    workbench.TypeValue(edit.row, edit.text);
    workbench.LeaveValueBox(edit.row);
  }
}

std::optional<std::string> EditsRefused(int figure, std::span<const RowEdit> edits) {
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  for (const RowEdit& edit : edits) {
    if (auto refused = RowEditRefused(sheet, edit.row)) return refused;
  }
  return std::nullopt;
}

void KeepDataFileInMemory(Workbench& workbench, std::string& lines) {
  // Any name but the empty one opens the data file, which then lives in memory.
  workbench.TypeOutputFileName("memory");
  workbench.KeepDataInMemory(lines);
}

}  // namespace cgene
