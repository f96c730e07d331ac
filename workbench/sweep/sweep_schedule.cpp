#include "workbench/sweep/sweep_schedule.h"

#include <algorithm>
#include <stdexcept>

namespace cgene {
namespace {

// The points that `runs` runs of `points` each keep, told in full also where size_t is 32 bits.
std::string PointsOfRuns(std::size_t points, std::size_t runs) {
  return std::to_string(static_cast<unsigned long long>(points) * runs);
}

// Whether a sweep of `runs` runs would keep more than max_points points, foretold from the most
// points that its first or its last run kept; the line that says so when it would.
std::optional<std::string> SweepPointsRefused(std::size_t most_at_ends, std::size_t runs,
                                              std::size_t max_points) {
  if (static_cast<unsigned long long>(most_at_ends) * runs <= max_points) return std::nullopt;
  return "the sweep would keep about " + PointsOfRuns(most_at_ends, runs) +
         " points, more than the " + std::to_string(max_points) + " a sweep may keep";
}

// The line that refuses a sweep of `runs` runs whose first or last run was cut short when it
// had kept `points_at_cut` points, past its share of max_points: the sweep would keep at least
// `runs` times as many.
std::string SweepEndCutShort(std::size_t points_at_cut, std::size_t runs, std::size_t max_points) {
  return "the sweep would keep at least " + PointsOfRuns(points_at_cut, runs) +
         " points, more than the " + std::to_string(max_points) + " a sweep may keep";
}

// The line that refuses a sweep of `runs` runs whose first and last run kept at most
// `most_at_ends` points each, within the bound, but whose runs between them keep more than
// max_points in all.
std::string SweepPassedTheBound(std::size_t most_at_ends, std::size_t runs,
                                std::size_t max_points) {
  return "the sweep would keep more than the " + std::to_string(max_points) +
         " points a sweep may keep: its first and last runs foretold about " +
         PointsOfRuns(most_at_ends, runs) + ", but the runs between them keep more";
}

}  // namespace

SweepSchedule::SweepSchedule(std::size_t runs, std::size_t max_points)
    : runs_(runs), max_points_(max_points), in_progress_(runs, false), known_(runs, 0) {
  if (runs == 0) {
    ends_judged_ = true;
    return;
  }
  waiting_.push_back(0);
  if (runs > 1) waiting_.push_back(runs - 1);
  NextRound();
}

std::optional<SweepSchedule::Task> SweepSchedule::NextTask() {
  if (Over() || handed_out_ == round_.size()) return std::nullopt;
  const Task task = round_[handed_out_++];
  in_progress_[task.run] = true;
  ++tasks_in_progress_;
  return task;
}

void SweepSchedule::Finished(std::size_t run, std::size_t points) {
  EndTask(run);
  if (!refusal_) {
    ++finished_;
    kept_ += points;
    known_in_all_ -= known_[run];
    known_[run] = 0;
    if (ends_judged_) {
      JudgeTheBound();
    } else {
      most_at_ends_ = std::max(most_at_ends_, points);
    }
  }
  NextRoundWhenIdle();
}

void SweepSchedule::CutShort(std::size_t run, std::size_t points) {
  EndTask(run);
  if (!refusal_) {
    if (ends_judged_) {
      // Cut short past a share of at least what it was known to keep: it keeps more.
      const std::size_t known = std::max(points, known_[run] + 1);
      known_in_all_ += known - known_[run];
      known_[run] = known;
      waiting_.push_back(run);
      JudgeTheBound();
    } else {
      most_at_cut_ = std::max(most_at_cut_, points);
    }
  }
  NextRoundWhenIdle();
}

void SweepSchedule::Stopped(std::size_t run) {
  EndTask(run);
  if (!refusal_) waiting_.push_back(run);
  NextRoundWhenIdle();
}

void SweepSchedule::EndTask(std::size_t run) {
  if (run >= runs_ || !in_progress_[run]) {
    throw std::invalid_argument("run " + std::to_string(run) + " of the sweep is not in progress");
  }
  in_progress_[run] = false;
  --tasks_in_progress_;
}

void SweepSchedule::NextRoundWhenIdle() {
  if (tasks_in_progress_ == 0 && handed_out_ == round_.size()) NextRound();
}

void SweepSchedule::NextRound() {
  if (!ends_judged_ && waiting_.empty()) JudgeEnds();
  round_.clear();
  handed_out_ = 0;
  if (refusal_ || waiting_.empty()) return;
  if (ends_judged_) {
    ShareOutFreePoints();
  } else {
    const std::size_t share = max_points_ / std::min<std::size_t>(runs_, 2);
    for (const std::size_t end : waiting_) round_.push_back({end, share});
  }
  waiting_.clear();
}

void SweepSchedule::JudgeEnds() {
  ends_judged_ = true;
  if (most_at_cut_ != 0) {
    refusal_ = SweepEndCutShort(std::max(most_at_ends_, most_at_cut_), runs_, max_points_);
  } else {
    refusal_ = SweepPointsRefused(most_at_ends_, runs_, max_points_);
  }
  if (refusal_) return;
  for (std::size_t between = 1; between + 1 < runs_; ++between) waiting_.push_back(between);
}

void SweepSchedule::JudgeTheBound() {
  if (kept_ + known_in_all_ > max_points_) {
    refusal_ = SweepPassedTheBound(most_at_ends_, runs_, max_points_);
  }
}

void SweepSchedule::ShareOutFreePoints() {
  // In the order of the plan, whatever order the runs ended in, so that the shares are the
  // same on any number of workers.
  std::sort(waiting_.begin(), waiting_.end());
  // Every run not finished is waiting, and the bound holds: the points known take no more
  // than the points free.
  const std::size_t slack = max_points_ - kept_ - known_in_all_;
  const std::size_t share = slack / waiting_.size();
  const std::size_t left = slack % waiting_.size();
  for (std::size_t i = 0; i < waiting_.size(); ++i) {
    const std::size_t run = waiting_[i];
    round_.push_back({run, known_[run] + share + (i < left ? 1 : 0)});
  }
}

}  // namespace cgene
