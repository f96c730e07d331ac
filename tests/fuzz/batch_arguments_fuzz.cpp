// cgene-batch's command line: the input split at every NUL into the arguments after the
// program's name, read as cgene-batch reads them, before anything runs or any file is looked
// at. Each reading is a plan that can run or a usage error of one line. Each argument is also
// read as a sweep's text: what is taken is a bounded list of values in the order asked.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/batch_arguments.h"
#include "sheet/number_text.h"
#include "sheet/window_state.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/heap_peak.h"
#include "workbench/figure_table.h"
#include "workbench/record/run_record.h"
#include "workbench/sweep/sweep_plan.h"

namespace {

using cgene::batch::BatchArguments;
using cgene::fuzz::Finding;
using Task = BatchArguments::Task;

// The heap a reading may hold at once: some tens of bytes for every byte of the arguments, and
// the values of the two swept rows a sweep may have, each a short text, copied once for the
// check of the plan.
constexpr std::size_t kHeapPerArgumentByte = 128;
constexpr std::size_t kHeapOfAnySweptValue = 128;
constexpr std::size_t kHeapOfAnyArguments =
    (std::size_t{1} << 20) + 2 * cgene::kMaxSweptRows * cgene::kMaxSweepRuns * kHeapOfAnySweptValue;

std::vector<std::string> ArgumentsOf(std::string_view input) {
  if (input.empty()) return {};
  const std::vector<std::string_view> parts = cgene::fuzz::Parts(input, '\0');
  return {parts.begin(), parts.end()};
}

double NumberOf(std::string_view text) {
  return std::strtod(std::string(text).c_str(), nullptr);
}

// A value that a sweep of a range types between its bounds: a finite number in the general
// number format.
double ValueBetween(const std::string& text) {
  const double value = NumberOf(text);
  if (!std::isfinite(value) || cgene::FormatGeneral(value) != text) {
    Finding("a sweep of a range types a value that is no finite number as the sheet prints it",
            text);
  }
  return value;
}

// A value as the general number format rounds it: the bounds typed with more digits than it
// prints may stand a last digit beyond the values next to them, and are in order as rounded.
double Rounded(const std::string& text) {
  return NumberOf(cgene::FormatGeneral(NumberOf(text)));
}

// FROM:TO:COUNT[:spacing]: COUNT values, the first FROM and the last TO as typed (of one
// value, FROM), every value between them as the sheet prints it, and all of them in order.
void CheckRangeValues(const std::vector<std::string_view>& range,
                      const std::vector<std::string>& values) {
  const double from = NumberOf(range[0]);
  const double to = NumberOf(range[1]);
  const long long count = std::strtoll(std::string(range[2]).c_str(), nullptr, 10);
  if (values.size() != static_cast<std::size_t>(count)) {
    Finding("a sweep of a range types another count of values", range[2]);
  }
  if (values.front() != range[0]) {
    Finding("a sweep of a range does not start at its bound as typed", values.front());
  }
  if (values.size() > 1 && values.back() != range[1]) {
    Finding("a sweep of a range does not end at its bound as typed", values.back());
  }
  double before = Rounded(values.front());
  for (std::size_t k = 1; k < values.size(); ++k) {
    if (k + 1 < values.size()) ValueBetween(values[k]);
    const double value = Rounded(values[k]);
    if (from <= to ? value < before : value > before) {
      Finding("a sweep of a range goes back", values[k - 1] + " then " + values[k]);
    }
    before = value;
  }
}

void CheckSweepText(std::string_view text) {
  cgene::fuzz::HeapPeak heap;
  const auto read = cgene::ParseSweptRow(text);
  if (heap.Bytes() > kHeapOfAnyArguments + kHeapPerArgumentByte * text.size()) {
    Finding("reading a sweep takes a heap out of proportion to its text", text);
  }
  if (const auto* why = std::get_if<std::string>(&read)) {
    cgene::fuzz::CheckOneLine("a sweep is refused without a one-line reason", *why);
    return;
  }
  const auto& swept = std::get<cgene::SweptRow>(read);
  if (swept.row < 1 || swept.row > cgene::kRowCount) Finding("a sweep of a row outside the sheet");
  if (swept.values.empty()) Finding("a sweep of no values", text);
  if (swept.values.size() > cgene::kMaxSweepRuns) Finding("a sweep of too many values", text);
  const std::string_view values = text.substr(text.find('=') + 1);
  if (values.find(':') != std::string_view::npos) {
    CheckRangeValues(cgene::fuzz::Parts(values, ':'), swept.values);
    return;
  }
  const std::vector<std::string_view> listed = cgene::fuzz::Parts(values, ',');
  if (!std::equal(listed.begin(), listed.end(), swept.values.begin(), swept.values.end())) {
    Finding("a sweep of listed values types other values", text);
  }
}

// Edits of rows in the sheet that the figure leaves unlocked.
void CheckEdits(const BatchArguments& plan) {
  cgene::WindowState sheet;
  cgene::ApplyFigureSetup(sheet, plan.figure);
  for (const cgene::RowEdit& edit : plan.edits) {
    if (edit.row < 1 || edit.row > cgene::kRowCount) {
      Finding("an edit of a row outside the sheet", std::to_string(edit.row));
    }
    if (sheet.Row(edit.row).locked) Finding("an edit of a locked row", std::to_string(edit.row));
  }
}

void CheckSweepPlan(const BatchArguments& plan) {
  const cgene::SweepPlan sweep = cgene::batch::SweepOf(plan);
  if (const auto refused = cgene::SweepPlanRefused(sweep)) {
    Finding("a sweep that cannot run is taken", *refused);
  }
  if (cgene::RunCount(sweep) > cgene::kMaxSweepRuns) Finding("a sweep of too many runs");
  if (plan.edits.size() > cgene::kMaxSweepEdits) Finding("a sweep of too many edits");
  if (!plan.data_path.empty() || plan.print_state || !plan.keep_path.empty()) {
    Finding("a sweep takes an option of one run");
  }
}

void CheckPlan(const BatchArguments& plan) {
  if (plan.jobs > cgene::batch::kMaxJobs) Finding("too many threads taken");
  // --help, --version and --list stop the reading: what comes before them is not used.
  if (plan.task == Task::kHelp || plan.task == Task::kVersion || plan.task == Task::kList) return;
  const bool figure_task =
      plan.task == Task::kFigure || plan.task == Task::kSweep || plan.task == Task::kDescribe;
  if (figure_task && (plan.figure < 0 || plan.figure >= cgene::kFigureCount)) {
    Finding("a figure outside the catalogue is taken");
  }
  const bool takes_its_own = plan.task == Task::kReplay || plan.task == Task::kAll;
  if (takes_its_own && (!plan.edits.empty() || !plan.swept_rows.empty())) {
    Finding("edits or a sweep taken with a replay or the whole catalogue");
  }
  if (!plan.kept_data_path.empty() && plan.keep_path.empty() && plan.task != Task::kReplay) {
    Finding("--kept-data taken without a kept run");
  }
  if (plan.task == Task::kFigure || plan.task == Task::kSweep) CheckEdits(plan);
  if (plan.task == Task::kFigure && (!plan.swept_rows.empty() || plan.jobs != 0)) {
    Finding("a single run takes a sweep's options");
  }
  if (plan.task == Task::kSweep) CheckSweepPlan(plan);
  if (plan.task == Task::kReplay && (plan.seed || !plan.keep_path.empty())) {
    Finding("a replay takes what the picture gives");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = ArgumentsOf(cgene::fuzz::Bytes(data, size));
  cgene::fuzz::HeapPeak heap;
  const auto read = cgene::batch::ParseBatchArguments(arguments);
  if (heap.Bytes() > kHeapOfAnyArguments + kHeapPerArgumentByte * size) {
    Finding("reading the arguments takes a heap out of proportion to them",
            std::to_string(heap.Bytes()) + " bytes for " + std::to_string(size));
  }
  if (const auto* usage = std::get_if<cgene::batch::UsageError>(&read)) {
    cgene::fuzz::CheckOneLine("a usage error that is not one line", usage->explanation);
  } else {
    CheckPlan(std::get<BatchArguments>(read));
  }
  for (const std::string& argument : arguments) CheckSweepText(argument);
  return 0;
}
