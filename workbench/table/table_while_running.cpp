/*
 * Streams a workbench's runs into a tidy table by standing in as its progress between Follow and
 * Finish. Each Continue hands on the points logged so far, then asks the earlier progress whether
 * to go on. The kept run's rows go in ahead of them, once.
 */
#include "workbench/table/table_while_running.h"

#include <utility>

namespace cgene {

TableWhileRunning::TableWhileRunning(Workbench& workbench, TableWriter write)
    : workbench_(workbench), table_({}, workbench.DecimalMark(), std::move(write)) {}

void TableWhileRunning::Follow() {
  // A second call would save this object as its own passed_to_, and Continue would then call
  // itself without end.
  if (following_) return;
  following_ = true;
  passed_to_ = workbench_.Progress();
  workbench_.SetProgress(this);
}

void TableWhileRunning::Finish() {
  if (following_) workbench_.SetProgress(passed_to_);
  following_ = false;
  AddKeptRunOnce();
  // Without a last run there is no figure to name, and HandOnRows would dereference null.
  if (workbench_.LastRunSheet() != nullptr) HandOnRows();
  table_.Flush();
}

bool TableWhileRunning::Continue(double done) {
  HandOnRows();
  return passed_to_ == nullptr || passed_to_->Continue(done);
}

void TableWhileRunning::BeforeFirstPoint() {
  if (passed_to_ != nullptr) passed_to_->BeforeFirstPoint();
}

void TableWhileRunning::AddKeptRunOnce() {
  if (kept_added_) return;
  kept_added_ = true;
  if (const Workbench::KeptRun* kept = workbench_.KeptBeneath()) {
    table_.AddRun(FigureCaption(kept->sheet.figure), kKeptRun, {}, kept->points);
  }
}

void TableWhileRunning::HandOnRows() {
  AddKeptRunOnce();
  const std::string_view figure = FigureCaption(workbench_.LastRunSheet()->figure);
  workbench_.HandOnLoggedPoints(
      [&](const RunPoints& points) { table_.AddRun(figure, kDrawnRun, {}, points); });
}

}  // namespace cgene
