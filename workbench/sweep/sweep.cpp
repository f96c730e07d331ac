#include "workbench/sweep/sweep.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "run/message_sink.h"
#include "workbench/figure_run.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/sweep_schedule.h"
#include "workbench/table/tidy_table.h"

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
  std::vector<TidiedEdit> tidied = RunFigureWithEdits(
      workbench, plan.figure, edits, {.repeat = Repeat::kAlways, .log_points = true});

  SweepRun run;
  run.tidied = std::move(tidied);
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

// The sweep's schedule driven by threads of ours: each thread takes the next task that the
// schedule hands out, makes its run on a workbench of its own and tells the schedule how the
// run ended; a thread that finds no task while others run waits until one of them ends.
class SweepOnThreads {
 public:
  SweepOnThreads(const SweepPlan& plan, const SweepSettings& settings, std::uint32_t seed,
                 std::vector<SweepRun>& runs)
      : plan_(plan),
        settings_(settings),
        seed_(seed),
        runs_(runs),
        schedule_(runs.size(), settings.max_points) {}

  // The work of one thread, until the sweep is over or cancelled.
  void Work();
  // Once every thread's work is done.
  const std::optional<std::string>& Refusal() const { return schedule_.Refusal(); }
  bool TookSeed() const { return took_seed_; }

 private:
  bool Cancelled() const {
    return settings_.progress != nullptr && settings_.progress->Cancelled();
  }
  // Tells the schedule how the task's run ended, cut short when it had `cut_at` points (0:
  // not cut), and keeps the run when it finished. Called with the lock held.
  void TaskEnded(const SweepSchedule::Task& task, SweepRun ran, std::size_t cut_at);

  const SweepPlan& plan_;
  const SweepSettings& settings_;
  const std::uint32_t seed_;
  std::vector<SweepRun>& runs_;
  std::mutex lock_;  // guards everything below but refused_, and the calls of RunDone
  std::condition_variable task_ended_;
  SweepSchedule schedule_;
  std::size_t runs_done_ = 0;
  bool took_seed_ = false;
  // The runs in progress stop once the sweep is refused.
  std::atomic<bool> refused_ = false;
};

void SweepOnThreads::Work() {
  std::unique_lock lock(lock_);
  while (!schedule_.Over() && !Cancelled()) {
    const std::optional<SweepSchedule::Task> task = schedule_.NextTask();
    if (!task) {
      // The schedule hands out more once the tasks in progress have ended.
      task_ended_.wait(lock);
      continue;
    }
    lock.unlock();
    std::size_t cut_at = 0;
    SweepRun ran = RunOnWorkbench(plan_, task->run, settings_, seed_, [&](std::size_t points) {
      if (points > task->most_points) cut_at = points;
      return cut_at == 0 && !refused_ && !Cancelled();
    });
    lock.lock();
    TaskEnded(*task, std::move(ran), cut_at);
    task_ended_.notify_all();
  }
}

void SweepOnThreads::TaskEnded(const SweepSchedule::Task& task, SweepRun ran, std::size_t cut_at) {
  if (cut_at != 0) {
    schedule_.CutShort(task.run, cut_at);
  } else if (!ran.finished) {
    schedule_.Stopped(task.run);  // cancelled, or the sweep refused meanwhile
  } else {
    schedule_.Finished(task.run, ran.points.log.Points().size());
    if (ran.took_seed) took_seed_ = true;
    runs_[task.run] = std::move(ran);
    if (settings_.progress != nullptr) settings_.progress->RunDone(++runs_done_, runs_.size());
  }
  if (schedule_.Refusal()) refused_ = true;
}

// Runs `work` on `threads` threads, the calling one among them.
void RunOnThreads(std::size_t threads, const std::function<void()>& work) {
  // Joined by hand: the WebAssembly build's standard library has no std::jthread.
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
}

// One seed for every run, so that the runs differ by their swept values alone.
std::uint32_t SeedOfEveryRun(const SweepSettings& settings) {
  return settings.seed.value_or(ClockSeed());
}

}  // namespace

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
  result.runs.resize(RunCount(plan));
  const std::uint32_t seed = SeedOfEveryRun(settings);
  SweepOnThreads sweep(plan, settings, seed, result.runs);
  RunOnThreads(std::min<std::size_t>(std::max(settings.jobs, 1u), result.runs.size()),
               [&] { sweep.Work(); });
  if (sweep.Refusal()) return *sweep.Refusal();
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
