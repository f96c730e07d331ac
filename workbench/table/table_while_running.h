// The tidy table of a workbench's runs written while the run that counts goes on: the kept run
// first where it lies beneath that run (known once the run has begun), then the rows of the points
// that run logs, handed on every few thousand points and forgotten by the log, so that a run of
// millions of points holds a few thousand at a time. The bytes are those of WriteTidyTableOf after
// the run.
#pragma once

#include "run/run_progress.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {

class TableWhileRunning final : public RunProgress {
 public:
  // Hands `write` the table in pieces; the workbench logs its points.
  TableWhileRunning(Workbench& workbench, TableWriter write);
  TableWhileRunning(const TableWhileRunning&) = delete;
  TableWhileRunning& operator=(const TableWhileRunning&) = delete;

  // Just before the run that counts: from now on the workbench reports that run's progress
  // here, which passes it on to the progress the workbench had.
  void Follow();
  // The run that counts is over (or was never followed: its points are all in the log still):
  // writes the rest of its rows, and gives the workbench its progress back.
  void Finish();

  bool Continue(double done) override;
  void BeforeFirstPoint() override;

 private:
  // The kept run's rows, before the first rows of the run that counts, where it lies beneath it.
  void AddKeptRunOnce();
  void HandOnRows();

  Workbench& workbench_;
  TidyTable table_;
  RunProgress* passed_to_ = nullptr;
  bool following_ = false;
  bool kept_added_ = false;
};

}  // namespace cgene
