// The run record's JSON, both ways. Read: any bytes as a record's text, of one run, of a run and
// the run kept beneath it, of a sweep; refused with one line, or a record a replay can run that
// reads back from its own text unchanged. Written: a record made of the same bytes (its rows'
// texts any bytes at all, which the text writes as %XX, its kept run and its sweep), which reads
// back from its text unchanged, or is refused exactly when its sweep could not run.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <variant>

#include "sheet/number_text.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/heap_peak.h"
#include "tests/fuzz/record_checks.h"
#include "workbench/record/run_record.h"

namespace {

using cgene::fuzz::Finding;

// The heap a record's reading may hold at once: its JSON takes some tens of bytes for every
// byte of the text (a JSON array of empty arrays takes the most).
constexpr std::size_t kHeapPerTextByte = 128;
constexpr std::size_t kHeapOfAnyText = std::size_t{1} << 20;

// The rows and lists of a made record stay short, so that most inputs make a whole record.
constexpr std::size_t kLongestText = 40;
constexpr int kMostEdits = 3;
constexpr int kMostSweptRows = 3;  // one more than a sweep may have
constexpr int kMostValues = 4;

std::string TextOf(FuzzedDataProvider& bytes) {
  return bytes.ConsumeRandomLengthString(kLongestText);
}

// A row number of the sheet, or one just outside it.
int RowOf(FuzzedDataProvider& bytes) {
  return bytes.ConsumeIntegralInRange(0, cgene::kRowCount + 1);
}

cgene::RecordedRun RunOf(FuzzedDataProvider& bytes) {
  cgene::RecordedRun run;
  run.figure = bytes.ConsumeIntegralInRange(0, cgene::kFigureCount - 1);
  run.repeated = bytes.ConsumeBool();
  if (bytes.ConsumeBool()) run.seed = bytes.ConsumeIntegral<std::uint32_t>();
  for (cgene::ParameterRow& row : run.rows) {
    row.name = TextOf(bytes);
    row.value = TextOf(bytes);
    row.min = TextOf(bytes);
    row.max = TextOf(bytes);
    row.locked = bytes.ConsumeBool();
    row.tag = TextOf(bytes);
  }
  return run;
}

// A sweep, mostly of the last run's figure, whose values are mostly numbers as the sheet
// prints them.
cgene::RecordedSweep SweepOf(FuzzedDataProvider& bytes, int figure_of_last_run) {
  cgene::RecordedSweep sweep;
  cgene::SweepPlan& plan = sweep.plan;
  plan.figure = bytes.ConsumeIntegralInRange(0, 7) != 0
                    ? figure_of_last_run
                    : bytes.ConsumeIntegralInRange(0, cgene::kFigureCount - 1);
  for (int e = bytes.ConsumeIntegralInRange(0, kMostEdits); e > 0; --e) {
    const int row = RowOf(bytes);
    plan.edits.push_back({row, TextOf(bytes)});
  }
  for (int r = bytes.ConsumeIntegralInRange(0, kMostSweptRows); r > 0; --r) {
    cgene::SweptRow swept{RowOf(bytes), {}};
    for (int v = bytes.ConsumeIntegralInRange(0, kMostValues); v > 0; --v) {
      swept.values.push_back(bytes.ConsumeBool()
                                 ? cgene::FormatGeneral(bytes.ConsumeFloatingPoint<double>())
                                 : TextOf(bytes));
    }
    plan.rows.push_back(std::move(swept));
  }
  if (bytes.ConsumeBool()) sweep.seed = bytes.ConsumeIntegral<std::uint32_t>();
  return sweep;
}

cgene::RunRecord RecordOf(FuzzedDataProvider& bytes) {
  cgene::RunRecord record;
  static_cast<cgene::RecordedRun&>(record) = RunOf(bytes);
  record.version = TextOf(bytes);
  if (bytes.ConsumeBool()) record.kept = RunOf(bytes);
  if (bytes.ConsumeBool()) record.sweep = SweepOf(bytes, record.figure);
  return record;
}

// A sweep is read back when it can run: its edits in rows of the sheet, a plan that
// SweepPlanRefused lets run, of the figure of the record's last run.
bool SweepReadable(const cgene::RunRecord& record) {
  for (const cgene::RowEdit& edit : record.sweep->plan.edits) {
    if (edit.row < 1 || edit.row > cgene::kRowCount) return false;
  }
  return !cgene::SweepPlanRefused(record.sweep->plan) && record.sweep->plan.figure == record.figure;
}

void CheckRead(std::string_view text) {
  cgene::fuzz::HeapPeak heap;
  const auto read = cgene::ParseRecord(text);
  if (heap.Bytes() > kHeapOfAnyText + kHeapPerTextByte * text.size()) {
    Finding("reading a record takes a heap out of proportion to its text",
            std::to_string(heap.Bytes()) + " bytes for " + std::to_string(text.size()));
  }
  if (const auto* why = std::get_if<std::string>(&read)) {
    cgene::fuzz::CheckOneLine("a record is refused without a one-line reason", *why);
    return;
  }
  const auto& record = std::get<cgene::RunRecord>(read);
  cgene::fuzz::CheckRecordRules(record);
  cgene::fuzz::CheckRecordTextRoundTrip(record);
}

void CheckWritten(const cgene::RunRecord& record) {
  if (!record.sweep || SweepReadable(record)) {
    cgene::fuzz::CheckRecordTextRoundTrip(record);
    return;
  }
  const auto back = cgene::ParseRecord(cgene::RecordText(record));
  if (!std::holds_alternative<std::string>(back)) {
    Finding("a record with a sweep that cannot run is read back", cgene::RecordText(record));
  }
  cgene::fuzz::CheckOneLine("a record is refused without a one-line reason",
                            std::get<std::string>(back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckRead(cgene::fuzz::Bytes(data, size));
  FuzzedDataProvider bytes(data, size);
  CheckWritten(RecordOf(bytes));
  return 0;
}
