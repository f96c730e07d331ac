#include "workbench/sweep/sweep.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <utility>

#include "run/message_sink.h"
#include "sheet/number_text.h"
#include "workbench/figure_run.h"
#include "workbench/figure_table.h"
#include "workbench/sweep/rows_in_order.h"
#include "workbench/sweep/sweep_axes.h"
#include "workbench/sweep/sweep_schedule.h"
#include "workbench/sweep/sweep_tidying.h"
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

// The edits of run k of the plan: the plan's own, then the run's swept values.
std::vector<RowEdit> EditsOfRun(const SweepPlan& plan, std::size_t k) {
  std::vector<RowEdit> edits = plan.edits;
  const std::vector<std::string> typed = TypedValues(plan, k);
  for (std::size_t i = 0; i < typed.size(); ++i) edits.push_back({plan.rows[i].row, typed[i]});
  return edits;
}

// The rows of the sweep's tidy table that one run adds, made on the thread that ran it, which
// keeps the table's buffer from run to run.
class RunRowsMaker {
 public:
  RunRowsMaker(const SweepPlan& plan, std::span<const std::string> swept_rows, char decimal_mark)
      : figure_(FigureCaption(plan.figure)),
        table_(swept_rows, decimal_mark, [this](std::string_view piece) { rows_ += piece; }) {
    // The header, which the sweep's writer writes once.
    table_.Flush();
    rows_.clear();
  }
  RunRowsMaker(const RunRowsMaker&) = delete;
  RunRowsMaker& operator=(const RunRowsMaker&) = delete;

  std::string RowsOf(std::size_t k, const SweepRun& run) {
    table_.AddRun(figure_, std::to_string(k + 1), SweptValuesOf(run), run.points);
    table_.Flush();
    return std::exchange(rows_, {});
  }

 private:
  std::string_view figure_;
  std::string rows_;
  TidyTable table_;
};

// Makes the runs of a sweep one after another on one workbench, which it keeps from run to
// run with its message box and the state that the figure's button leaves. Every run of a
// sweep presses the same button with the same seed, so the button's run at the figure's
// defaults is made once, on the worker's first run; each later run starts from the state that
// it left and the messages that it showed. Nothing else of one run reaches the next: the
// edited run clears the plot and the points before it draws, and reads nothing else the
// workbench holds.
class SweepWorker {
 public:
  SweepWorker(const SweepPlan& plan, const SweepSettings& settings, std::uint32_t seed)
      : plan_(plan),
        settings_(settings),
        seed_(seed),
        workbench_(messages_, settings.drawing, settings.decimal_mark) {
    // A sweep's points are its runs' logs: no run writes a data file, least of all the default
    // one that every run of the start state would share.
    workbench_.TypeOutputFileName({});
    workbench_.Plot().SetSize(settings.plot_width, settings.plot_height);
  }

  // Run k of the plan: the figure's button, the edits, the run's swept values typed, then
  // "Repeat simulation"; not finished when `go_on` stopped it.
  SweepRun Run(std::size_t k, PointsProgress::GoOn go_on);

 private:
  // The button's run at the figure's defaults, or the state it left put back.
  void PressButton(const PointsProgress& progress);

  struct ButtonRun {
    std::uint32_t seed;  // of a random figure, whose button's run each replicate's seed makes
    WindowState state;
    std::vector<std::string> messages;
  };

  const SweepPlan& plan_;
  const SweepSettings& settings_;
  const std::uint32_t seed_;  // of every run but a replicate, which takes its own
  RecordingMessages messages_;
  Workbench workbench_;
  std::optional<ButtonRun> button_run_;
};

SweepRun SweepWorker::Run(std::size_t k, PointsProgress::GoOn go_on) {
  PointsProgress progress(workbench_.LastPoints().log, std::move(go_on));
  workbench_.SetProgress(&progress);
  const std::optional<std::uint32_t> replicate = SeedOfRun(plan_, k);
  workbench_.Seeds().fixed = replicate.value_or(seed_);
  PressButton(progress);
  std::vector<TidiedEdit> tidied = TypeEdits(workbench_, EditsOfRun(plan_, k));
  workbench_.RunSimulation();
  workbench_.SetProgress(nullptr);

  SweepRun run;
  run.tidied = std::move(tidied);
  const Workbench::LastRun& sheet = *workbench_.LastRunSheet();
  for (const SweptRow& swept : plan_.rows) {
    run.used_values.push_back(sheet.rows[static_cast<std::size_t>(swept.row - 1)].value);
  }
  run.run_length = ParseNumber(sheet.rows[0].value);
  run.points = workbench_.TakeLastPoints();
  run.labels = workbench_.State().labels;
  run.messages = std::exchange(messages_.texts, {});
  if (settings_.drawing == Drawing::kKept) {
    run.plot = std::exchange(workbench_.Plot(), DisplayList());
    workbench_.Plot().SetSize(settings_.plot_width, settings_.plot_height);
  }
  run.finished = !progress.Stopped();
  run.took_seed = workbench_.Seeds().last_used.has_value();
  run.seed = replicate;
  return run;
}

void SweepWorker::PressButton(const PointsProgress& progress) {
  const std::uint32_t seed = *workbench_.Seeds().fixed;
  if (button_run_ && button_run_->seed == seed) {
    workbench_.RestoreState(button_run_->state);
    messages_.texts = button_run_->messages;
    return;
  }
  // Only the run of the edited sheet logs its points, and only its points count towards the
  // sweep's bound: the button's run at the figure's defaults is not the sweep's.
  RunFigureWithEdits(workbench_, plan_.figure, {}, {.repeat = Repeat::kNever, .log_points = true});
  // A button's run that a cancel or the sweep's refusal cut short is not the one to start from.
  if (!progress.Stopped()) button_run_ = ButtonRun{seed, workbench_.State(), messages_.texts};
}

// The runs of a sweep put in the order of the plan as they finish, each in its place once
// every run before it is in: no place is filled before its run has finished, so a sweep of
// many runs does not first fill a place for each of them. A run that finishes before those
// ahead of it waits aside; Close fills the places of the runs never finished. Add is safe from
// any thread, under a lock of its own, so that the schedule's lock is not held for it.
class RunsInOrder {
 public:
  RunsInOrder(std::vector<SweepRun>& runs, std::size_t count) : runs_(runs), count_(count) {
    runs_.clear();
    runs_.reserve(count);
  }
  std::size_t Count() const { return count_; }

  void Add(std::size_t k, SweepRun run) {
    // A run is several kilobytes: one that waits aside is moved there before the lock is taken.
    auto aside = std::make_unique<SweepRun>(std::move(run));
    const std::lock_guard lock(lock_);
    if (k != runs_.size()) {
      waiting_.emplace(k, std::move(aside));
      return;
    }
    runs_.push_back(std::move(*aside));
    TakeWaitingInTurn();
  }

  void Close() {
    while (runs_.size() < count_) {
      runs_.emplace_back();  // not finished
      TakeWaitingInTurn();
    }
  }

 private:
  void TakeWaitingInTurn() {
    for (auto next = waiting_.begin(); next != waiting_.end() && next->first == runs_.size();
         next = waiting_.erase(next)) {
      runs_.push_back(std::move(*next->second));
    }
  }

  std::vector<SweepRun>& runs_;
  const std::size_t count_;
  std::mutex lock_;
  std::map<std::size_t, std::unique_ptr<SweepRun>> waiting_;
};

// The sweep's schedule driven by threads of ours: each thread takes the next task that the
// schedule hands out, makes its run on the thread's own workbench and tells the schedule how
// the run ended; a thread that finds no task while others run waits until one of them ends.
// The schedule's lock is held only to take a task and to tell how it ended: the thread keeps
// its finished run, tells the progress and, with a table to write, makes the run's rows and
// hands them to the table's writer outside it, so that the threads seldom wait for each other.
class SweepOnThreads {
 public:
  // The schedule's run i is the plan's run plan_runs[i]; the table, when there is one, has the
  // rows of each run written in the schedule's order as they are made.
  SweepOnThreads(const SweepPlan& plan, const std::vector<std::size_t>& plan_runs,
                 const SweepSettings& settings, std::uint32_t seed, RunsInOrder& runs,
                 RowsInOrder* table)
      : plan_(plan),
        plan_runs_(plan_runs),
        settings_(settings),
        seed_(seed),
        runs_(runs),
        table_(table),
        swept_rows_(SweptRowNames(plan)),
        schedule_(runs.Count(), settings.max_points) {}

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
  // not cut); whether the run is to be kept, finished. Called with the lock held.
  bool TaskEnded(const SweepSchedule::Task& task, const SweepRun& ran, std::size_t points,
                 std::size_t cut_at);
  // A finished run kept in its place, and told to the progress.
  void Keep(std::size_t k, SweepRun ran);
  // Whether the table's rows may be written from now on, the first time they may. Called with
  // the lock held.
  bool LetsTableOut();

  const SweepPlan& plan_;
  const std::vector<std::size_t>& plan_runs_;
  const SweepSettings& settings_;
  const std::uint32_t seed_;
  RunsInOrder& runs_;
  RowsInOrder* const table_;
  const std::vector<std::string> swept_rows_;
  std::mutex progress_lock_;  // guards runs_done_ and the calls of RunDone
  std::size_t runs_done_ = 0;
  std::mutex lock_;  // guards everything below but refused_
  std::condition_variable task_ended_;
  SweepSchedule schedule_;
  bool took_seed_ = false;
  bool table_let_out_ = false;
  // The runs in progress stop once the sweep is refused.
  std::atomic<bool> refused_ = false;
};

void SweepOnThreads::Work() {
  SweepWorker worker(plan_, settings_, seed_);
  std::optional<RunRowsMaker> rows_maker;
  if (table_ != nullptr) rows_maker.emplace(plan_, swept_rows_, settings_.decimal_mark);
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
    SweepRun ran = worker.Run(plan_runs_[task->run], [&](std::size_t points) {
      if (points > task->most_points) cut_at = points;
      return cut_at == 0 && !refused_ && !Cancelled();
    });
    const std::size_t points = ran.points.log.Points().size();
    std::string rows;
    if (rows_maker && ran.finished && cut_at == 0) {
      rows = rows_maker->RowsOf(plan_runs_[task->run], ran);
      ran.points = RunPoints();
    }
    lock.lock();
    const bool kept = TaskEnded(*task, ran, points, cut_at);
    const bool let_out = LetsTableOut();
    task_ended_.notify_all();
    if (!kept && !let_out) continue;
    lock.unlock();
    if (kept) Keep(task->run, std::move(ran));
    if (table_ != nullptr && kept) table_->Hand(task->run, std::move(rows));
    if (let_out) table_->LetOut();
    lock.lock();
  }
}

void SweepOnThreads::Keep(std::size_t k, SweepRun ran) {
  runs_.Add(k, std::move(ran));
  if (settings_.progress == nullptr) return;
  const std::lock_guard lock(progress_lock_);
  settings_.progress->RunDone(++runs_done_, runs_.Count());
}

bool SweepOnThreads::TaskEnded(const SweepSchedule::Task& task, const SweepRun& ran,
                               std::size_t points, std::size_t cut_at) {
  bool kept = false;
  if (cut_at != 0) {
    schedule_.CutShort(task.run, cut_at);
  } else if (!ran.finished) {
    schedule_.Stopped(task.run);  // cancelled, or the sweep refused meanwhile
  } else {
    schedule_.Finished(task.run, points);
    if (ran.took_seed) took_seed_ = true;
    kept = true;
  }
  if (schedule_.Refusal()) refused_ = true;
  return kept;
}

bool SweepOnThreads::LetsTableOut() {
  if (table_ == nullptr || table_let_out_ || !schedule_.EndsJudged() || schedule_.Refusal()) {
    return false;
  }
  table_let_out_ = true;
  return true;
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
  return SweepRunner().Run(plan, k, settings);
}

// The worker a runner keeps, with the plan and settings it reads, which each run replaces.
struct SweepRunner::Kept {
  Kept(const SweepPlan& of_plan, const SweepSettings& of_settings, std::uint32_t of_seed)
      : plan(of_plan), settings(of_settings), seed(of_seed), worker(plan, settings, seed) {}

  // The worker's workbench, and the button's run it keeps, are those of this run too.
  bool Serves(const SweepPlan& other_plan, const SweepSettings& other,
              std::uint32_t other_seed) const {
    return other_plan.figure == plan.figure && other_seed == seed &&
           other.drawing == settings.drawing && other.decimal_mark == settings.decimal_mark &&
           other.plot_width == settings.plot_width && other.plot_height == settings.plot_height;
  }

  SweepPlan plan;
  SweepSettings settings;
  std::uint32_t seed;
  SweepWorker worker;  // reads the plan and settings above
};

SweepRunner::SweepRunner() = default;
SweepRunner::~SweepRunner() = default;

SweepRun SweepRunner::Run(const SweepPlan& plan, std::size_t k, const SweepSettings& settings) {
  const std::uint32_t seed = SeedOfEveryRun(settings);
  if (kept_ && kept_->Serves(plan, settings, seed)) {
    kept_->plan = plan;
    kept_->settings = settings;
  } else {
    kept_ = std::make_unique<Kept>(plan, settings, seed);
  }
  const SweepSettings& now = kept_->settings;
  return kept_->worker.Run(k, [&now](std::size_t points) {
    return points <= now.max_points && (now.progress == nullptr || !now.progress->Cancelled());
  });
}

unsigned Processors() {
  return std::max(std::thread::hardware_concurrency(), 1u);
}

namespace {

// The runs `runs_to_make` of a plan whose values are as the sheet keeps them, each at its place
// in the plan.
std::variant<SweepResult, std::string> MakeRuns(TidiedSweep tidied,
                                                const std::vector<std::size_t>& runs_to_make,
                                                const SweepSettings& settings) {
  std::vector<SweepRun> made;
  RunsInOrder runs(made, runs_to_make.size());
  const std::uint32_t seed = SeedOfEveryRun(settings);
  std::optional<RowsInOrder> table;
  if (settings.table) {
    table.emplace(settings.table, SweepTableHeader(tidied.plan, settings.decimal_mark));
  }
  SweepOnThreads sweep(tidied.plan, runs_to_make, settings, seed, runs, table ? &*table : nullptr);
  RunOnThreads(std::min<std::size_t>(std::max(settings.jobs, 1u), runs.Count()),
               [&] { sweep.Work(); });
  if (sweep.Refusal()) return *sweep.Refusal();
  if (table) table->Close();
  runs.Close();
  SweepResult result;
  result.plan = std::move(tidied.plan);
  result.tidied = std::move(tidied.told);
  result.runs.resize(RunCount(result.plan));
  for (std::size_t i = 0; i < made.size(); ++i) result.runs[runs_to_make[i]] = std::move(made[i]);
  result.cancelled = !std::all_of(result.runs.begin(), result.runs.end(),
                                  [](const SweepRun& run) { return run.finished; });
  if (sweep.TookSeed()) result.seed = seed;
  DrawOnOneAxis(result);
  return result;
}

}  // namespace

std::variant<SweepResult, std::string> RunSweep(const SweepPlan& plan,
                                                const SweepSettings& settings) {
  TidiedSweep tidied = TidySweptValues(plan);
  std::vector<std::size_t> every_run(RunCount(tidied.plan));
  std::iota(every_run.begin(), every_run.end(), std::size_t{0});
  return MakeRuns(std::move(tidied), every_run, settings);
}

std::variant<SweepResult, std::string> RunSweepOf(const SweepPlan& plan,
                                                  const std::vector<std::size_t>& runs_to_make,
                                                  const SweepSettings& settings) {
  TidiedSweep tidied = TidySweptValues(plan);
  // A plan recorded before its values were tidied may make fewer runs than its record names.
  const std::size_t runs = RunCount(tidied.plan);
  if (!runs_to_make.empty() && runs_to_make.back() >= runs) {
    return "the runs done name run " + std::to_string(runs_to_make.back() + 1) + " of a sweep of " +
           std::to_string(runs) + " runs as the sheet keeps its values";
  }
  return MakeRuns(std::move(tidied), runs_to_make, settings);
}

std::vector<std::string> SweptValuesOf(const SweepRun& run) {
  std::vector<std::string> columns = run.used_values;
  if (run.seed) columns.push_back(std::to_string(*run.seed));
  return columns;
}

namespace {

void AddRunsOf(const SweepResult& result, TidyTable& table) {
  const std::string_view figure = FigureCaption(result.plan.figure);
  for (std::size_t k = 0; k < result.runs.size(); ++k) {
    const SweepRun& run = result.runs[k];
    if (run.finished) table.AddRun(figure, std::to_string(k + 1), SweptValuesOf(run), run.points);
  }
}

}  // namespace

std::vector<std::string> SweptRowNames(const SweepPlan& plan) {
  WindowState sheet;
  ApplyFigureSetup(sheet, plan.figure);
  std::vector<std::string> names;
  for (const SweptRow& swept : plan.rows) names.push_back(sheet.Row(swept.row).name);
  if (!plan.seeds.empty()) names.emplace_back(kSeedColumn);
  return names;
}

std::string SweepTableHeader(const SweepPlan& plan, char decimal_mark) {
  return TidyTable(SweptRowNames(plan), decimal_mark).Take();
}

std::string SweepTableRows(const SweepPlan& plan, std::size_t k, const SweepRun& run,
                           char decimal_mark) {
  if (!run.finished) return {};
  TidyTable table(SweptRowNames(plan), decimal_mark);
  const std::size_t header = table.Text().size();
  table.AddRun(FigureCaption(plan.figure), std::to_string(k + 1), SweptValuesOf(run), run.points);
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
