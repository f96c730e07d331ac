// The progress of a long run in cgene-batch: a percentage on the error stream when that is a
// terminal, and Ctrl-C as Cancel, so an interrupted run keeps its lines and closes its file.
#pragma once

#include <chrono>
#include <ostream>
#include <string_view>

#include "run/run_progress.h"

namespace cgene::batch {

// The first Ctrl-C cancels the run; a second one ends the program at once.
void TreatInterruptAsCancel();

// Whether Ctrl-C was pressed and no run has taken it as its Cancel. Asking leaves it so: every
// run of a sweep, on every thread, sees the one Ctrl-C.
bool InterruptPending();

class TerminalProgress final : public RunProgress {
 public:
  TerminalProgress(std::ostream& err, bool shown);
  bool Continue(double done) override;
  // Shows how far a task of many runs has come ("sweep 3/10 runs"), at the pace of the
  // percentage: nothing in its first moment, then a few times a second.
  void Tell(std::string_view done);
  // Takes the percentage off the line, before a message or at the end of a run.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  // Whether it is time to show the progress again; when it is, the time is taken as shown.
  bool Due();
  void Show(std::string_view done);

  std::ostream& err_;
  bool shown_;
  bool on_line_ = false;
  Clock::time_point started_ = Clock::now();
  Clock::time_point last_shown_{};
};

}  // namespace cgene::batch
