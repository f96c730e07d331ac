// What cgene-batch tells of a sweep on the error stream: how many runs are done while it runs,
// and afterwards every run's messages, each naming its run.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "batch/terminal_progress.h"
#include "workbench/sweep/sweep.h"

namespace cgene::batch {

// The runs done of all on the terminal, and Ctrl-C as the sweep's Cancel.
class SweepOnTerminal final : public SweepProgress {
 public:
  explicit SweepOnTerminal(TerminalProgress& terminal) : terminal_(terminal) {}
  void RunDone(std::size_t done, std::size_t total) override;
  bool Cancelled() override { return InterruptPending(); }

 private:
  TerminalProgress& terminal_;
};

// A finished run named by its number from 1 and the values its swept rows had:
// "run 3 (S for curve 1 = 0.05)", a replicate with its seed: "run 4 (V = 0.5, seed 10)".
std::string RunName(const SweepResult& result, std::size_t run);

// Every message of the finished runs, one a line in the order of the runs, each after its
// run's name; then, for a cancelled sweep, how many runs it finished. Returns whether any line
// was written.
bool TellSweepMessages(const SweepResult& result, std::ostream& err);

}  // namespace cgene::batch
