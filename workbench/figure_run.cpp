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
  const bool repeat_counts = !button_run_counts && shape.repeat != Repeat::kNever;
  if (shape.log_points && button_run_counts) workbench.LogPoints();
  if (button_run_counts && shape.before_the_run) shape.before_the_run();
  workbench.SelectFigure(static_cast<std::int16_t>(figure));
  if (shape.log_points && !button_run_counts) workbench.LogPoints();
  std::vector<TidiedEdit> tidied = TypeEdits(workbench, edits);
  if (repeat_counts) {
    if (shape.before_the_run) shape.before_the_run();
    workbench.RunSimulation();
  }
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

namespace {

// The sheet that the figure's button sets up, before its run.
WindowState SheetOfButton(int figure) {
  WindowState sheet;
  ApplyFigureSetup(sheet, figure);
  return sheet;
}

// Why a script may not type the edit into the sheet: a row that the figure does not use, or a
// value that is no finite number written out in full.
std::optional<std::string> ScriptedEditRefused(const WindowState& sheet, int figure,
                                               const RowEdit& edit) {
  const std::string row = "row " + std::to_string(edit.row);
  if (sheet.Row(edit.row).name.empty()) {
    return row + " is not used by " +
           std::string(FigureTable()[static_cast<std::size_t>(figure)].caption);
  }
  if (!StrictDouble(edit.text)) {
    return "the value \"" + OneLine(edit.text) + "\" of " + row + " is not a number";
  }
  return std::nullopt;
}

// The first edit of a row outside the sheet or locked in it.
std::optional<std::string> RowsRefused(const WindowState& sheet, std::span<const RowEdit> edits) {
  for (const RowEdit& edit : edits) {
    if (auto refused = RowEditRefused(sheet, edit.row)) return refused;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EditsRefused(int figure, std::span<const RowEdit> edits) {
  return RowsRefused(SheetOfButton(figure), edits);
}

std::optional<std::string> ScriptedEditsRefused(int figure, std::span<const RowEdit> edits) {
  const WindowState sheet = SheetOfButton(figure);
  // Every edit's row is checked first, as cgene-batch checks them, then what a script adds.
  if (auto refused = RowsRefused(sheet, edits)) return refused;
  for (const RowEdit& edit : edits) {
    if (auto refused = ScriptedEditRefused(sheet, figure, edit)) return refused;
  }
  return std::nullopt;
}

void KeepDataFileInMemory(Workbench& workbench, std::string& lines) {
  // Any name but the empty one opens the data file, which then lives in memory.
  workbench.TypeOutputFileName("memory");
  workbench.KeepDataInMemory(lines);
}

}  // namespace cgene
