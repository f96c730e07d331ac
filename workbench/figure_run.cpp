#include "workbench/figure_run.h"

#include "run/one_line_text.h"
#include "sheet/number_text.h"
#include "sheet/strict_number.h"
#include "workbench/figure_table.h"

namespace cgene {

std::vector<TidiedEdit> RunFigureWithEdits(Workbench& workbench, int figure,
                                           std::span<const RowEdit> edits, RunShape shape) {
  // Without edits, cgene-batch's run is the button's own.
  const bool button_run_counts = shape.repeat == Repeat::kWhenEdited && edits.empty();
  if (shape.log_points && button_run_counts) workbench.LogPoints();
  workbench.SelectFigure(static_cast<std::int16_t>(figure));
  if (shape.log_points && !button_run_counts) workbench.LogPoints();
  std::vector<TidiedEdit> tidied = TypeEdits(workbench, edits);
  if (!button_run_counts && shape.repeat != Repeat::kNever) workbench.RunSimulation();
  return tidied;
}

std::vector<TidiedEdit> TypeEdits(Workbench& workbench, std::span<const RowEdit> edits) {
  std::vector<TidiedEdit> tidied;
  for (const RowEdit& edit : edits) {
    workbench.TypeValue(edit.row, edit.text);
    workbench.LeaveValueBox(edit.row);
    const std::string& kept = workbench.State().Row(edit.row).value;
    if (KeptAnotherNumber(edit.text, kept)) tidied.push_back({edit.row, edit.text, kept});
  }
  return tidied;
}

bool KeptAnotherNumber(std::string_view typed, std::string_view kept) {
  const auto typed_number = StrictDouble(typed);
  const auto kept_number = StrictDouble(kept);
  if (!typed_number || !kept_number) return typed != kept;
  return FormatGeneral(*typed_number) != FormatGeneral(*kept_number);
}

std::optional<std::string> EditsRefused(int figure, std::span<const RowEdit> edits) {
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  for (const RowEdit& edit : edits) {
    if (auto refused = RowEditRefused(sheet, edit.row)) return refused;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptedEditsRefused(int figure, std::span<const RowEdit> edits) {
  if (auto refused = EditsRefused(figure, edits)) return refused;
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  for (const RowEdit& edit : edits) {
    const std::string row = "row " + std::to_string(edit.row);
    if (sheet.Row(edit.row).name.empty()) {
      return row + " is not used by " +
             std::string(FigureTable()[static_cast<std::size_t>(figure)].caption);
    }
    if (!StrictDouble(edit.text)) {
      return "the value \"" + OneLine(edit.text) + "\" of " + row + " is not a number";
    }
  }
  return std::nullopt;
}

void KeepDataFileInMemory(Workbench& workbench, std::string& lines) {
  // Any name but the empty one opens the data file, which then lives in memory.
  workbench.TypeOutputFileName("memory");
  workbench.KeepDataInMemory(lines);
}

}  // namespace cgene
