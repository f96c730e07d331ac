// The schedule of a sweep, driven as a caller's executor drives it: every task handed out at
// once, their runs ending in any order, each run a number of points that it keeps when it is
// let finish.
#include "workbench/sweep/sweep_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/run_progress.h"

namespace cgene {
namespace {

// The order in which the tasks in progress end.
enum class Ending { kFirstHandedOut, kLastHandedOut };

struct Driven {
  std::string refusal;                      // empty: the sweep ran
  std::vector<std::size_t> finished_order;  // the runs, as they finished
  // The most points that the runs finished and the tasks in progress may hold together, a run
  // that ended before its first look past its most counted at its most.
  std::size_t most_held = 0;
  bool between_before_ends = false;  // a run between the ends was handed out before they ended
};

// A run that would keep `points` and may keep `most`, looked at as a run looks at its count:
// every kPointsPerProgress points, cut short at the first look past `most`. It ends before
// that look when it has fewer points, whatever it may keep.
std::size_t PointsAtCut(std::size_t points, std::size_t most) {
  const std::size_t look = (most / kPointsPerProgress + 1) * kPointsPerProgress;
  return points <= most || points < look ? 0 : look;
}

Driven Drive(const std::vector<std::size_t>& points, std::size_t bound, Ending ending) {
  SweepSchedule schedule(points.size(), bound);
  Driven driven;
  std::vector<SweepSchedule::Task> in_progress;
  std::size_t kept_within_most = 0;
  std::vector<bool> ended(points.size(), false);
  const auto is_end = [&](std::size_t run) { return run == 0 || run + 1 == points.size(); };
  while (!schedule.Over()) {
    while (const auto task = schedule.NextTask()) {
      const bool ends_pending = !ended[0] || !ended[points.size() - 1];
      if (!is_end(task->run) && ends_pending) driven.between_before_ends = true;
      in_progress.push_back(*task);
    }
    std::size_t held = kept_within_most;
    for (const SweepSchedule::Task& task : in_progress) held += task.most_points;
    driven.most_held = std::max(driven.most_held, held);
    if (in_progress.empty()) {
      ADD_FAILURE() << "the schedule handed out nothing, with nothing in progress";
      break;
    }
    const auto next =
        ending == Ending::kFirstHandedOut ? in_progress.begin() : std::prev(in_progress.end());
    const SweepSchedule::Task task = *next;
    in_progress.erase(next);
    if (const std::size_t cut = PointsAtCut(points[task.run], task.most_points); cut != 0) {
      schedule.CutShort(task.run, cut);
    } else {
      schedule.Finished(task.run, points[task.run]);
      kept_within_most += std::min(points[task.run], task.most_points);
      driven.finished_order.push_back(task.run);
    }
    if (is_end(task.run)) ended[task.run] = true;
  }
  if (schedule.Refusal()) driven.refusal = *schedule.Refusal();
  return driven;
}

// Light ends of 100 points each, with runs of 60,000 points between them.
std::vector<std::size_t> HeavyBetween(std::size_t heavy_runs) {
  std::vector<std::size_t> points(heavy_runs + 2, 60'000);
  points.front() = points.back() = 100;
  return points;
}

// A sweep is refused exactly when its runs would keep more than the bound, in a line that
// names what the ends foretold, whatever order its runs end in; the points that the runs
// finished and the tasks in progress may hold stay within the bound; the runs between the
// ends wait for them.
TEST(SweepScheduleTest, RefusesExactlyPastTheBoundInAnyOrderAndHoldsWithinIt) {
  struct Case {
    const char* what;
    std::vector<std::size_t> points;
    std::size_t bound;
    std::string refusal;  // empty: the sweep runs
  };
  const std::size_t heavy_nine = 9 * 60'000 + 200;
  const Case cases[] = {
      {"one run", {500}, 500, ""},
      {"one run past the bound",
       {500},
       499,
       "the sweep would keep about 500 points, more than the 499 a sweep may keep"},
      {"alike, foretold by the ends",
       {100, 100, 100, 100},
       399,
       "the sweep would keep about 400 points, more than the 399 a sweep may keep"},
      {"heavy between, just within", HeavyBetween(9), heavy_nine, ""},
      {"heavy between, one point past", HeavyBetween(9), heavy_nine - 1,
       "the sweep would keep more than the 540199 points a sweep may keep: its first and last "
       "runs foretold about 1100, but the runs between them keep more"},
      // Stopped at the first look past half the bound: 8192 points of 60,000.
      {"an end past its share",
       {60'000, 100, 100},
       10'000,
       "the sweep would keep at least 24576 points, more than the 10000 a sweep may keep"},
      // Runs that end before their first look may keep more than their shares, and finish.
      {"light runs past their shares", {10, 100, 500, 300, 10}, 920, ""},
      {"light runs past the bound",
       {10, 100, 500, 300, 10},
       919,
       "the sweep would keep more than the 919 points a sweep may keep: its first and last runs "
       "foretold about 50, but the runs between them keep more"},
  };
  for (const Case& c : cases) {
    for (const Ending ending : {Ending::kFirstHandedOut, Ending::kLastHandedOut}) {
      const Driven driven = Drive(c.points, c.bound, ending);
      const char* order = ending == Ending::kFirstHandedOut ? "first" : "last";
      EXPECT_EQ(driven.refusal, c.refusal) << c.what << ", ending " << order << " first";
      EXPECT_LE(driven.most_held, c.bound) << c.what << ", ending " << order << " first";
      EXPECT_FALSE(driven.between_before_ends) << c.what;
      if (c.refusal.empty()) {
        std::vector<std::size_t> runs = driven.finished_order;
        std::sort(runs.begin(), runs.end());
        std::vector<std::size_t> every(c.points.size());
        std::iota(every.begin(), every.end(), 0);
        EXPECT_EQ(runs, every) << c.what << ": each run finishes once";
      }
    }
  }
}

// A run stopped for another reason than its bound is handed out again, with the same share; a
// run that is not in progress cannot end.
TEST(SweepScheduleTest, AStoppedRunIsHandedOutAgainAndOnlyATaskInProgressEnds) {
  SweepSchedule schedule(3, 900);
  const auto first = schedule.NextTask();
  const auto last = schedule.NextTask();
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->run, 0u);
  EXPECT_EQ(last->run, 2u);
  EXPECT_EQ(first->most_points, 450u);
  EXPECT_FALSE(schedule.NextTask()) << "the run between waits for the ends";
  EXPECT_THROW(schedule.Finished(1, 10), std::invalid_argument);
  schedule.Stopped(0);
  schedule.Finished(2, 10);
  const auto again = schedule.NextTask();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->run, 0u);
  EXPECT_EQ(again->most_points, 450u);
  schedule.Finished(0, 10);
  EXPECT_THROW(schedule.Finished(0, 10), std::invalid_argument);
  const auto between = schedule.NextTask();
  ASSERT_TRUE(between);
  EXPECT_EQ(between->run, 1u);
  EXPECT_EQ(between->most_points, 880u);  // the bound less the points of the ends
  schedule.Finished(1, 10);
  EXPECT_TRUE(schedule.Done());
  EXPECT_FALSE(schedule.NextTask());
}

}  // namespace
}  // namespace cgene
