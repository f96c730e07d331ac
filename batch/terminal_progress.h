// The progress of a long run in cgene-batch: a percentage on the error stream when that is a
// terminal, and Ctrl-C as Cancel, so an interrupted run keeps its lines and closes its file.
#pragma once

#include <chrono>
#include <ostream>

#include "run/run_progress.h"

namespace cgene::batch {

// The first Ctrl-C cancels the run; a second one ends the program at once.
void TreatInterruptAsCancel();

class TerminalProgress final : public RunProgress {
 public:
  TerminalProgress(std::ostream& err, bool shown);
  bool Continue(double done) override;
  // Takes the percentage off the line, before a message or at the end of a run.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& err_;
  bool shown_;
  bool on_line_ = false;
  Clock::time_point started_ = Clock::now();
  Clock::time_point last_shown_{};
};

}  // namespace cgene::batch
