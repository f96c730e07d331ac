#include "workbench/sweep.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "run/message_sink.h"
#include "workbench/figure_run.h"
#include "workbench/figure_table.h"
#include "workbench/tidy_table.h"

namespace cgene {
namespace {

// A run's progress, asked of a function of the points it has logged so far; it remembers
// whether it stopped the run.
class PointsProgress final : public RunProgress {
 public:
  using GoOn = std::function<bool(std::size_t points)>;
  PointsProgress(const PointLog& log, GoOn go_on) : log_(log), go_on_(std::move(go_on)) {}
  bool Continue(double) override {
    if (!go_on_(log_.Points().size())) stopped_ = true;
    return !stopped_;
  }
  bool Stopped() const { return stopped_; }

 private:
  const PointLog& log_;
  GoOn go_on_;
  bool stopped_ = false;
};

// Run k of the plan on a workbench of its own: the figure's button, the edits, the run's
// swept values typed, then "Repeat simulation"; not finished when `go_on` stopped it.
SweepRun RunOnWorkbench(const SweepPlan& plan, std::size_t k, const SweepSettings& settings,
                        std::uint32_t seed, PointsProgress::GoOn go_on) {
  RecordingMessages messages;
  Workbench workbench(messages, settings.drawing, settings.decimal_mark);
  // A sweep's points are its runs' logs: no run writes a data file, least of all the default
  // one that every run of the start state would share.
  workbench.TypeOutputFileName({});
  workbench.Plot().SetSize(settings.plot_width, settings.plot_height);
  workbench.Seeds().fixed = seed;
  PointsProgress progress(workbench.LastPoints().log, std::move(go_on));
  workbench.SetProgress(&progress);

  std::vector<RowEdit> edits = plan.edits;
  const std::vector<std::string> typed = TypedValues(plan, k);
  for (std::size_t i = 0; i < typed.size(); ++i) edits.push_back({plan.rows[i].row, typed[i]});
  // Only the run of the edited sheet logs its points, and only its points count towards the
  // sweep's bound: the button's run at the figure's defaults is not the sweep's.
  RunFigureWithEdits(workbench, plan.figure, edits,
                     {.repeat = Repeat::kAlways, .log_points = true});

  SweepRun run;
  run.rows = workbench.LastRunSheet()->rows;
  for (const SweptRow& swept : plan.rows) {
    run.used_values.push_back(run.rows[static_cast<std::size_t>(swept.row - 1)].value);
  }
  run.points = workbench.TakeLastPoints();
  run.messages = std::move(messages.texts);
  if (settings.drawing == Drawing::kKept) run.plot = std::move(workbench.Plot());
  run.finished = !progress.Stopped();
  run.took_seed = workbench.Seeds().last_used.has_value();
  return run;
}

// What the threads of one sweep share: the runs' slots, the points the runs hold, the count of
// runs done and the wish to stop.
//
// The first and the last run foretell the sweep's points, each by its own count alone: past
// its share of the bound, half of it (all of it for a sweep of one run), the sweep would keep
// too many whatever the others keep, so it stops there, and neither stops the other. The runs
// between go on while the points of every run, finished or in progress, stay within the bound.
// Either way the points held at once stay within the bound, give or take the points each thread
// plots between two looks at its count, whatever the number of threads; and whether the sweep is
// refused, and the line that says so, are the same on any number of threads.
class SharedSweep {
 public:
  SharedSweep(const SweepPlan& plan, const SweepSettings& settings, std::uint32_t seed,
              std::vector<SweepRun>& runs)
      : plan_(plan), settings_(settings), seed_(seed), runs_(runs) {}

  void RunEnd(std::size_t k, std::size_t share);
  void RunBetween(std::size_t k);
  // The most points that a first or last run kept, and the most that one had plotted when it
  // was stopped past its share; 0 when none was.
  std::size_t MostAtEnds() const;
  std::size_t MostAtCut() const { return most_at_cut_; }
  // Whether the runs between the ends, together with them, held more points than the bound.
  bool PassedTheBound() const { return passed_bound_ || held_ > settings_.max_points; }
  // Whether the figure is a random one: its runs took the seed.
  bool TookSeed() const { return took_seed_; }

 private:
  bool Cancelled() const {
    return settings_.progress != nullptr && settings_.progress->Cancelled();
  }
  bool Stopping() const { return passed_bound_ || Cancelled(); }
  void Keep(std::size_t k, SweepRun run);

  const SweepPlan& plan_;
  const SweepSettings& settings_;
  const std::uint32_t seed_;
  std::atomic<bool> took_seed_ = false;
  std::vector<SweepRun>& runs_;
  // The points of the runs kept and of the runs in progress, as each last told them.
  std::atomic<std::size_t> held_ = 0;
  std::atomic<bool> passed_bound_ = false;
  std::mutex done_;  // guards the two below and the calls of RunDone
  std::size_t runs_done_ = 0;
  std::size_t most_at_cut_ = 0;
};

void SharedSweep::RunEnd(std::size_t k, std::size_t share) {
  if (Cancelled()) return;
  std::size_t cut_at = 0;
  SweepRun ran = RunOnWorkbench(plan_, k, settings_, seed_, [&](std::size_t points) {
    if (points > share) cut_at = points;
    return cut_at == 0 && !Cancelled();
  });
  if (cut_at != 0) {
    const std::lock_guard lock(done_);
    most_at_cut_ = std::max(most_at_cut_, cut_at);
    return;
  }
  if (!ran.finished) return;  // cancelled: a run cut short is not one of the sweep's
  held_ += ran.points.log.Points().size();
  Keep(k, std::move(ran));
}

void SharedSweep::RunBetween(std::size_t k) {
  if (Stopping()) return;
  std::size_t told = 0;
  const auto tell = [&](std::size_t points) {
    if ((held_ += points - told) > settings_.max_points) passed_bound_ = true;
    told = points;
  };
  SweepRun ran = RunOnWorkbench(plan_, k, settings_, seed_, [&](std::size_t points) {
    tell(points);
    return !Stopping();
  });
  // The points plotted since the run last looked, which its end did not tell.
  tell(ran.points.log.Points().size());
  if (!ran.finished) {
    held_ -= told;  // a run cut short is not one of the sweep's, and its points are let go
    return;
  }
  Keep(k, std::move(ran));
}

void SharedSweep::Keep(std::size_t k, SweepRun run) {
  if (run.took_seed) took_seed_ = true;
  runs_[k] = std::move(run);
  if (settings_.progress != nullptr) {
    const std::lock_guard lock(done_);
    settings_.progress->RunDone(++runs_done_, runs_.size());
  }
}

std::size_t SharedSweep::MostAtEnds() const {
  std::size_t most = 0;
  for (const std::size_t k : {std::size_t{0}, runs_.size() - 1}) {
    most = std::max(most, runs_[k].points.log.Points().size());
  }
  return most;
}

// Runs `runs` of the sweep on up to `jobs` threads, each taking the next run not yet taken.
void RunOnThreads(const std::vector<std::size_t>& runs, unsigned jobs,
                  const std::function<void(std::size_t)>& run) {
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t i = next++; i < runs.size(); i = next++) run(runs[i]);
  };
  const auto threads = std::min<std::size_t>(std::max(jobs, 1u), runs.size());
  // The calling thread takes runs too, instead of only waiting for the others. Joined by
  // hand: the WebAssembly build's standard library has no std::jthread.
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
}

// One seed for every run, so that the runs differ by their swept values alone.
std::uint32_t SeedOfEveryRun(const SweepSettings& settings) {
  return settings.seed.value_or(ClockSeed());
}

// The points that `runs` runs of `points` each keep, told in full also where size_t is 32 bits.
std::string PointsOfRuns(std::size_t points, std::size_t runs) {
  return std::to_string(static_cast<unsigned long long>(points) * runs);
}

}  // namespace

std::optional<std::string> SweepPointsRefused(std::size_t most_at_ends, std::size_t runs,
                                              std::size_t max_points) {
  if (static_cast<unsigned long long>(most_at_ends) * runs <= max_points) return std::nullopt;
  return "the sweep would keep about " + PointsOfRuns(most_at_ends, runs) +
         " points, more than the " + std::to_string(max_points) + " a sweep may keep";
}

std::string SweepEndCutShort(std::size_t points_at_cut, std::size_t runs, std::size_t max_points) {
  return "the sweep would keep at least " + PointsOfRuns(points_at_cut, runs) +
         " points, more than the " + std::to_string(max_points) + " a sweep may keep";
}

std::string SweepPassedTheBound(std::size_t most_at_ends, std::size_t runs,
                                std::size_t max_points) {
  return "the sweep would keep more than the " + std::to_string(max_points) +
         " points a sweep may keep: its first and last runs foretold about " +
         PointsOfRuns(most_at_ends, runs) + ", but the runs between them keep more";
}

SweepRun RunOfSweep(const SweepPlan& plan, std::size_t k, const SweepSettings& settings) {
  const auto within_bound = [&settings](std::size_t points) {
    return points <= settings.max_points &&
           (settings.progress == nullptr || !settings.progress->Cancelled());
  };
  return RunOnWorkbench(plan, k, settings, SeedOfEveryRun(settings), within_bound);
}

unsigned Processors() {
  return std::max(std::thread::hardware_concurrency(), 1u);
}

std::variant<SweepResult, std::string> RunSweep(const SweepPlan& plan,
                                                const SweepSettings& settings) {
  SweepResult result;
  result.plan = plan;
  const std::size_t count = RunCount(plan);
  result.runs.resize(count);
  const std::uint32_t seed = SeedOfEveryRun(settings);
  SharedSweep sweep(plan, settings, seed, result.runs);

  // The first and the last run foretell the points of the whole sweep.
  std::vector<std::size_t> ends{0};
  if (count > 1) ends.push_back(count - 1);
  const std::size_t share = settings.max_points / ends.size();
  RunOnThreads(ends, settings.jobs, [&](std::size_t k) { sweep.RunEnd(k, share); });
  const std::size_t most = sweep.MostAtEnds();
  if (sweep.MostAtCut() != 0) {
    return SweepEndCutShort(std::max(most, sweep.MostAtCut()), count, settings.max_points);
  }
  if (auto refused = SweepPointsRefused(most, count, settings.max_points)) {
    return *std::move(refused);
  }
  std::vector<std::size_t> rest;
  for (std::size_t k = 1; k + 1 < count; ++k) rest.push_back(k);
  RunOnThreads(rest, settings.jobs, [&](std::size_t k) { sweep.RunBetween(k); });
  if (sweep.PassedTheBound()) return SweepPassedTheBound(most, count, settings.max_points);

  result.cancelled = !std::all_of(result.runs.begin(), result.runs.end(),
                                  [](const SweepRun& run) { return run.finished; });
  if (sweep.TookSeed()) result.seed = seed;
  return result;
}

namespace {

void AddRunsOf(const SweepResult& result, TidyTable& table) {
  const std::string_view figure = FigureCaption(result.plan.figure);
  for (std::size_t k = 0; k < result.runs.size(); ++k) {
    const SweepRun& run = result.runs[k];
    if (run.finished) table.AddRun(figure, std::to_string(k + 1), run.used_values, run.points);
  }
}

std::vector<std::string> SweptRowNames(const SweepPlan& plan) {
  WindowState sheet;
  ApplyFigureSetup(sheet, plan.figure);
  std::vector<std::string> names;
  for (const SweptRow& swept : plan.rows) names.push_back(sheet.Row(swept.row).name);
  return names;
}

}  // namespace

std::string SweepTableHeader(const SweepPlan& plan, char decimal_mark) {
  return TidyTable(SweptRowNames(plan), decimal_mark).Take();
}

std::string SweepTableRows(const SweepPlan& plan, std::size_t k, const SweepRun& run,
                           char decimal_mark) {
  if (!run.finished) return {};
  TidyTable table(SweptRowNames(plan), decimal_mark);
  const std::size_t header = table.Text().size();
  table.AddRun(FigureCaption(plan.figure), std::to_string(k + 1), run.used_values, run.points);
  return table.Take().erase(0, header);
}

std::string SweepTable(const SweepResult& result, char decimal_mark) {
  TidyTable table(SweptRowNames(result.plan), decimal_mark);
  AddRunsOf(result, table);
  return table.Take();
}

void WriteSweepTable(const SweepResult& result, TableWriter write, char decimal_mark) {
  TidyTable table(SweptRowNames(result.plan), decimal_mark, std::move(write));
  AddRunsOf(result, table);
  table.Flush();
}

}  // namespace cgene
