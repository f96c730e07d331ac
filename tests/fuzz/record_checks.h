// What every run record that ParseRecord accepts must hold, however damaged the text it came
// from: a sheet and a sweep that a replay can run within the bounds of a sweep, read as
// --sweep reads one, and a text that reads back as the same record.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "sheet/window_state.h"
#include "tests/fuzz/fuzz_input.h"
#include "workbench/figure_table.h"
#include "workbench/record/run_record.h"
#include "workbench/sweep/sweep_plan.h"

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
  // Each swept row is one that --sweep ROW=V1,V2,... gives, value for value.
  for (const SweptRow& swept : plan.rows) {
    std::string typed = std::to_string(swept.row) + "=";
    for (std::size_t v = 0; v < swept.values.size(); ++v) {
      typed += (v == 0 ? "" : ",") + swept.values[v];
    }
    const auto read = ParseSweptRow(typed);
    if (!std::holds_alternative<SweptRow>(read) || std::get<SweptRow>(read) != swept) {
      Finding("a record's sweep types values that --sweep would not", typed);
    }
  }
}

// The rules of an accepted record: figure codes of the catalogue, and a sweep that can run,
// of the last run's figure.
inline void CheckRecordRules(const RunRecord& record) {
  if (!IsFigureCode(record.figure)) Finding("a record names no figure of the catalogue");
  if (record.kept && !IsFigureCode(record.kept->figure)) {
    Finding("a record's kept run names no figure of the catalogue");
  }
  if (!record.sweep) return;
  CheckRecordedSweep(*record.sweep);
  if (record.sweep->plan.figure != record.figure) {
    Finding("a record's sweep is of another figure than its last run");
  }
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
