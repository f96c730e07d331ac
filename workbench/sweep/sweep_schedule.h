// The order of a sweep's runs and the bound on the points they hold, whoever makes the runs:
// the threads of RunSweep, or the tasks of a caller's executor (the module cgene's).
//
// The first and the last run go first, each cut short past its share of the bound, half of it
// (all of it for a sweep of one run): their points foretell the sweep's, which may be too many
// to run the rest, and an end past its share would have the sweep keep too many whatever the
// others keep. The runs between are then handed out with a share each of the points still
// free, and cut short past it. A run cut short is known to keep more than it had; it is handed
// out again, with a larger share, once the others handed out with it have ended, until the
// points that the runs are known to keep pass the bound. So the points held at once, by the
// runs finished and the runs in progress, stay within the bound, give or take the points a run
// plots between two looks at its count, however many runs are made at once; and a sweep is
// refused exactly when its runs would keep more than the bound in all, in the same line
// whatever made its runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cgene {

// Not safe to share between threads: a driver on many threads guards it.
class SweepSchedule {
 public:
  SweepSchedule(std::size_t runs, std::size_t max_points);

  struct Task {
    std::size_t run;          // from 0, in the order of the plan
    std::size_t most_points;  // the run is cut short once it has kept more points
  };
  // The next task to start; none while the tasks handed out must end first, and none once
  // the sweep is over.
  std::optional<Task> NextTask();

  // A task handed out has ended (std::invalid_argument for a run not in progress): its run
  // finished, having kept `points`.
  void Finished(std::size_t run, std::size_t points);
  // Its run was cut short past the task's most points, when it had kept `points`.
  void CutShort(std::size_t run, std::size_t points);
  // Its run was stopped for another reason before it ended, such as a cancel: it is handed
  // out again.
  void Stopped(std::size_t run);

  // Every run has finished, and the sweep is within the bound.
  bool Done() const { return !refusal_ && finished_ == runs_; }
  // The line that refuses the sweep, once it is known.
  const std::optional<std::string>& Refusal() const { return refusal_; }
  bool Over() const { return Done() || refusal_.has_value(); }
  // The first and the last run have ended within their shares: unless the runs between keep
  // more than they foretold, the sweep keeps within the bound.
  bool EndsJudged() const { return ends_judged_; }

 private:
  // Checks that the run's task is in progress, and takes it off.
  void EndTask(std::size_t run);
  // The next round, once the last task in progress has ended.
  void NextRoundWhenIdle();
  // Once every task handed out has ended: the verdict of the ends, or the next round of the
  // runs not yet finished.
  void NextRound();
  void JudgeEnds();
  void JudgeTheBound();
  // Each run waiting is given what it is known to keep and an even share of the points left
  // free beside that.
  void ShareOutFreePoints();

  const std::size_t runs_;
  const std::size_t max_points_;
  bool ends_judged_ = false;
  std::vector<std::size_t> waiting_;  // the runs of the next round
  std::vector<Task> round_;           // the tasks of this round, handed out in turn
  std::size_t handed_out_ = 0;        // of round_
  std::vector<bool> in_progress_;     // by run
  std::size_t tasks_in_progress_ = 0;
  std::size_t finished_ = 0;
  // The points of the runs finished, and the fewest points each run cut short is known to keep.
  std::size_t kept_ = 0;
  std::vector<std::size_t> known_;
  std::size_t known_in_all_ = 0;
  std::size_t most_at_ends_ = 0;  // the most points a first or last run kept
  std::size_t most_at_cut_ = 0;   // the most points a first or last run had when cut short
  std::optional<std::string> refusal_;
};

}  // namespace cgene
