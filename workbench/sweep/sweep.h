// Runs a sweep: its runs on a pool of threads, each thread on a workbench of its own, the results
// gathered in the order of the runs, so that what comes of a sweep never depends on how many
// threads ran it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "run/display_list.h"
#include "workbench/family_axes.h"
#include "workbench/run_points.h"
#include "workbench/sweep/sweep_plan.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"

namespace cgene {

// One run of a sweep, as the figure's button, the edits, the swept values and "Repeat
// simulation" left it.
struct SweepRun {
  bool finished = false;                 // false: cancelled before it ended, or never started
  std::vector<std::string> used_values;  // each swept row's value as the run read it
  RunPoints points;
  std::vector<std::string> messages;  // every message box of the run
  std::vector<TidiedEdit> tidied;     // the edits and swept values that leaving a box tidied
  bool took_seed = false;             // a random figure's run took the sweep's seed
  std::optional<std::uint32_t> seed;  // a replicate's own seed, from the plan's seeds
  // Row 1 as the run read it: a point's data-file x is that times its place across the plot.
  double run_length = 0;
  DisplayList plot;   // what the run drew, when the sweep keeps drawings
  AxisLabels labels;  // the axis labels as the run left them
};

struct SweepResult {
  SweepPlan plan;      // its values as the sheet keeps them, each number once (TidySweptValues)
  std::string tidied;  // what the tidying made of the values asked for, when it made runs one
  std::optional<std::uint32_t> seed;  // the seed every run of a random figure took
  std::vector<SweepRun> runs;         // in the order of the plan's runs
  bool cancelled = false;
  // The axes that hold every finished run, which their drawings are drawn on.
  FamilyAxes axes;
};

// Told of the sweep's progress from the threads that run it, and asked whether to go on.
class SweepProgress {
 public:
  virtual ~SweepProgress() = default;
  // A run has finished: `done` of `total`. Called on the thread that ran it, one at a time.
  virtual void RunDone(std::size_t done, std::size_t total) = 0;
  // Whether the sweep is to stop; asked often, from any thread.
  virtual bool Cancelled() = 0;
};

struct SweepSettings {
  unsigned jobs = 1;  // threads; at least 1
  Drawing drawing = Drawing::kLeftOut;
  char decimal_mark = '.';
  // The seed of a random figure; the clock's seconds when none is given.
  std::optional<std::uint32_t> seed;
  SweepProgress* progress = nullptr;
  std::size_t max_points = kMaxSweepPoints;
  // The size in twips that the runs draw at: the plot area's, where the drawings are shown.
  float plot_width = DisplayList::kDefaultWidth;
  float plot_height = DisplayList::kDefaultHeight;
  // Where the sweep writes its tidy table as its runs finish: the header, then each run's rows,
  // made on the thread that ran it and written in the order of the runs by whichever thread
  // finds them in turn, so that the table is never held whole and its runs then keep no points.
  // Nothing is written before the first and the last run have shown that the sweep keeps
  // within its bound; a sweep refused after that has written the rows of some runs before the
  // refusal, which the writer's owner then drops.
  TableWriter table = nullptr;
};

// The processors of this machine, at least 1.
unsigned Processors();

// Runs the plan, which SweepPlanRefused accepts, its values tidied first as the sheet keeps
// them (the values that tidy to one number make one run), in the order and within the bound of a
// SweepSchedule of max_points: a sweep that would keep more points is refused, with the line
// that says so. With settings.table, the runs of the result keep no points. The points held at once
// stay within max_points, give or take the few thousand points a run plots between two looks at its
// count, on any number of jobs.
std::variant<SweepResult, std::string> RunSweep(const SweepPlan& plan,
                                                const SweepSettings& settings);

// The runs `runs_to_make` of the plan alone (from 0, each once and in order, counted in the plan
// as the sheet tidies its values, as a recorded sweep's plan is), as RunSweep makes them,
// within the same bound: the runs that a cancelled sweep finished, made again. The
// plan's other runs are not finished, and the sweep counts as cancelled when it has any.
std::variant<SweepResult, std::string> RunSweepOf(const SweepPlan& plan,
                                                  const std::vector<std::size_t>& runs_to_make,
                                                  const SweepSettings& settings);

// Run `k` (from 0) of the plan alone, on the calling thread, as RunSweep runs each of its runs:
// for a face whose workers make the tasks of a SweepSchedule, settings.max_points the task's
// most points. The runs of one sweep that cgene-batch makes all take the same seed; a face may
// give each run a seed of its own, as replicates. A run that would keep more
// than settings.max_points points, or that settings.progress cancels, is cut short and not
// finished.
SweepRun RunOfSweep(const SweepPlan& plan, std::size_t k, const SweepSettings& settings);

// The names of the swept columns of the sweep's tables: each swept row's name on the sheet.
std::vector<std::string> SweptRowNames(const SweepPlan& plan);
// A run's values in those columns: each swept row's value as the run read it, then a
// replicate's seed.
std::vector<std::string> SweptValuesOf(const SweepRun& run);

// Runs of sweeps made one after another, each as RunOfSweep makes it, on a workbench that it
// keeps from run to run as each thread of RunSweep does: for a face whose own workers make the
// tasks of a SweepSchedule, one runner a worker. The workbench and the state that the figure's
// button left serve every run of the same figure, seed, drawing, decimal mark and plot size;
// a run of another is made on a fresh workbench, which is then kept. Not safe to share between
// threads.
class SweepRunner {
 public:
  SweepRunner();
  ~SweepRunner();

  SweepRun Run(const SweepPlan& plan, std::size_t k, const SweepSettings& settings);

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// The header of the sweep's tidy table, and the rows of its run `k` (none for a run not
// finished): the header, then the rows of every run in the order of the runs, is SweepTable.
std::string SweepTableHeader(const SweepPlan& plan, char decimal_mark = '.');
std::string SweepTableRows(const SweepPlan& plan, std::size_t k, const SweepRun& run,
                           char decimal_mark = '.');

// The tidy table of every finished run of the sweep, its run column the run's number from 1,
// a column for each swept row holding the value the run read.
std::string SweepTable(const SweepResult& result, char decimal_mark = '.');
// The same table handed to `write` in pieces as it is made.
void WriteSweepTable(const SweepResult& result, TableWriter write, char decimal_mark = '.');

}  // namespace cgene
