// What every run record that ParseRecord accepts must hold, however damaged the text it came
// from: a sheet and a sweep that a replay can run within the bounds of a sweep, and a text that
// reads back as the same record.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "sheet/window_state.h"
#include "tests/fuzz/fuzz_input.h"
#include "workbench/figure_table.h"
#include "workbench/run_record.h"
#include "workbench/sweep_plan.h"

namespace cgene::fuzz {

inline bool IsFigureCode(int figure) {
  return figure >= 0 && figure < kFigureCount;
}

inline void CheckRecordedSweep(const RecordedSweep& sweep) {
  const SweepPlan& plan = sweep.plan;
  if (const auto refused = SweepPlanRefused(plan)) {
    Finding("a record holds a sweep that cannot run", *refused);
  }
  if (plan.edits.size() > kMaxSweepEdits) Finding("a record's sweep types too many edits");
  for (const RowEdit& edit : plan.edits) {
    if (edit.row < 1 || edit.row > kRowCount) {
      Finding("a record's sweep edits a row outside the sheet", std::to_string(edit.row));
    }
  }
  if (RunCount(plan) > kMaxSweepRuns) Finding("a record's sweep has too many runs");
}

// The rules of an accepted record: figure codes of the catalogue, and a sweep that can run.
inline void CheckRecordRules(const RunRecord& record) {
  if (!IsFigureCode(record.figure)) Finding("a record names no figure of the catalogue");
  if (record.kept && !IsFigureCode(record.kept->figure)) {
    Finding("a record's kept run names no figure of the catalogue");
  }
  if (record.sweep) CheckRecordedSweep(*record.sweep);
}

// The record's text is one line of printable ASCII, and reads back as the same record.
inline void CheckRecordTextRoundTrip(const RunRecord& record) {
  const std::string text = RecordText(record);
  for (const char c : text) {
    if (c < 0x20 || c > 0x7E) Finding("a record's text is not printable ASCII", text);
  }
  const auto back = ParseRecord(text);
  if (const auto* refused = std::get_if<std::string>(&back)) {
    Finding("a record written is refused when read back", *refused + "\n" + text);
  }
  if (std::get<RunRecord>(back) != record) {
    Finding("a record written reads back as another record", text);
  }
}

}  // namespace cgene::fuzz
