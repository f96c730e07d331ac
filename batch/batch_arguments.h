// The command line of cgene-batch: its options, and kHelp, which says how to call it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "workbench/sweep/summary_statistic.h"
#include "workbench/sweep/sweep_plan.h"

namespace cgene::batch {

// `--statistic band`: of a sweep of replicates, the mean and band of each series at each point.
inline constexpr std::string_view kBandStatistic = "band";
inline constexpr std::string_view kBandNeedsReplicates =
    "--statistic band is the mean and band of replicates: it goes with --replicates or "
    "--sweep seed=...";

struct BatchArguments {
  enum class Task {
    kFigure,    // one figure by its button, then the edits and one repeat
    kSweep,     // one figure run again and again, its edits then the swept values typed
    kReplay,    // the run recorded in a picture
    kAll,       // every figure of the catalogue with its defaults, into a folder
    kList,      // the catalogue, one line a figure
    kDescribe,  // a figure's description as text
    kHelp,
    kVersion,
  };
  Task task = Task::kFigure;
  std::string data_path;  // empty: no data file
  bool print_state = false;
  std::optional<std::string> png_path;
  std::optional<std::string> svg_path;
  std::optional<std::string> csv_path;        // the tidy table of the runs
  std::optional<std::string> summary_path;    // the summary of a sweep, one row a run and series
  std::optional<SummaryStatistic> statistic;  // of the summary; the end unless told
  bool band_summary = false;  // --statistic band: the replicates' mean and band at each point
  std::optional<std::uint32_t> seed;
  int figure = 0;
  std::vector<RowEdit> edits;
  std::vector<SweptRow> swept_rows;  // of kSweep: one, or two for a grid
  // Replicates of kSweep: the seeds of --sweep seed=..., or a count of them from --seed.
  std::vector<std::uint32_t> swept_seeds;
  std::size_t replicates = 0;
  unsigned jobs = 0;           // the threads of a sweep; 0: one a processor
  std::string replay_path;     // the picture of kReplay
  std::string keep_path;       // a picture whose run is kept beneath the figure's; empty: none
  std::string kept_data_path;  // the data file of the kept run; empty: none
  std::string all_folder;      // the folder of kAll
  int text_width = 80;         // the columns that kDescribe wraps to: the terminal's
};

// The most threads a sweep is run on: far more than any machine's processors, few enough that
// a mistyped count does not start a thread for each of its runs.
inline constexpr unsigned kMaxJobs = 256;

// The sweep of a kSweep task: its figure, its edits, its swept rows and its replicates' seeds
// (of --replicates, drawn from --seed, or from `first_seed` without it).
SweepPlan SweepOf(const BatchArguments& arguments, std::uint32_t first_seed = 0);

struct UsageError {
  std::string explanation;
};

// An option of the command line and the name of the value that follows it (empty: none).
struct Option {
  std::string_view name;
  std::string_view value;
};

// Every option that ParseBatchArguments knows. kHelp lists each of them, and the manual page
// cgene-batch(1) is made from kHelp.
inline constexpr std::array kOptions{
    Option{"--data", "PATH"},    Option{"--state", ""},          Option{"--csv", "PATH"},
    Option{"--png", "PATH"},     Option{"--svg", "PATH"},        Option{"--seed", "N"},
    Option{"--keep", "PICTURE"}, Option{"--kept-data", "PATH"},  Option{"--sweep", "ROW=VALUES"},
    Option{"--replicates", "N"}, Option{"--summary", "PATH"},    Option{"--statistic", "STATISTIC"},
    Option{"--jobs", "N"},       Option{"--replay", "PICTURE"},  Option{"--all", "DIR"},
    Option{"--list", ""},        Option{"--describe", "FIGURE"}, Option{"--help", ""},
    Option{"--version", ""},
};

static_assert(kMaxJobs == 256 && kMaxSweepRuns == 10'000 && kMaxSweepPoints == 20'000'000,
              "kHelp states the bounds of a sweep");

// What --help prints, and the text of the manual page: help2man makes the page's synopsis of
// the "Usage:" and "or:" lines (one form each), its description of the paragraphs before
// "Options:" and its options of the entries after it (a description continues at column 20).
inline constexpr const char* kHelp =
    R"(Usage: cgene-batch [--data PATH] [--state] [--csv PATH] [--png PATH] [--svg PATH] [--seed N] [--keep PICTURE [--kept-data PATH]] FIGURE [ROW=TEXT ...]
  or:  cgene-batch --sweep ROW=VALUES [--sweep ROW=VALUES] [--replicates N] [--jobs N] [--csv PATH] [--summary PATH [--statistic STATISTIC]] [--png PATH] [--svg PATH] [--seed N] FIGURE [ROW=TEXT ...]
  or:  cgene-batch --replay PICTURE [--data PATH] [--kept-data PATH] [--state] [--csv PATH] [--summary PATH [--statistic STATISTIC]] [--png PATH] [--svg PATH] [--jobs N]
  or:  cgene-batch --all DIR [--seed N]
  or:  cgene-batch --list | --describe FIGURE | --help | --version
Runs figures of the catalogue on the window's own core, without a display, as the window would.

It starts from the window's start state, presses the button of FIGURE (a code 0 to 30 or a
caption: "I 2-1", "Fig. II 5-1 A"), then types each TEXT into value box ROW (1 to 30), leaves
the box, and presses "Repeat simulation" once after the edits. Each message box goes to stderr
as one line. Exit status: 0 without messages, 1 with a message or an output that could not be
written, 2 on a usage error (nothing is run).

A sweep runs FIGURE once for every value of a row, or of two rows (a grid), each run on a
window of its own: the button, the edits, the run's values typed into their rows, then
"Repeat simulation". Its runs go to one table (--csv) and one picture of their curves; each
run's messages follow the sweep on stderr, in the order of the runs, each naming its run. Its
summary (--summary) is one number for each run and each of its series, set against the swept
values.

Options may come before FIGURE or after it and its edits. No two outputs, nor an output and
the picture read, may name one file; "-" names standard output for any one output, and an
option of one value is given once. Every output is written by
one rule: a regular file, or a link to one or to nothing, is replaced whole through a new file
beside it (a link is replaced, not its target); a pipe or a device, or a link to one, is written
as it stands; a folder is never written. A picture read must be a regular file (or a link to
one) of at most 1 GiB.

Options:
  --data PATH       write every plotted point, as a line "x y", to the data file PATH (the
                    output-file box; no data file without it); the run replaces the file
  --state           print the window's state as one JSON object on stdout: title, figure code,
                    output file, the 30 rows (name, value, limits, lock, integer mark), the 12
                    axis labels, the messages shown and the seed of a random figure
  --csv PATH        write the tidy table of the runs to PATH, as CSV: a row for every plotted
                    point with its figure, its run ("kept" for a kept run, which comes first,
                    "drawn", or a sweep's run number), each swept row's value, its curve as
                    the point readout numbers it, the curve's caption, its marker, and x and y
                    as the data file writes them
  --summary PATH    write the summary of a sweep to PATH, as CSV: a row for every series of
                    every run (a marker and its curve, numbered from 1 in the order the run
                    first draws them) with its figure, each swept row's value, its series,
                    marker, curve and caption, the statistic, and the x and y of the point
                    the statistic picks, as the data file writes them (both empty when it
                    picks none); the pictures then show it in the plot area, each series'
                    statistic against the first swept row, or a heat map for a grid
  --statistic STATISTIC
                    the statistic of --summary: end (the last point, unless told), max or
                    min (the first point with the largest or the smallest y),
                    first-above=LEVEL or first-below=LEVEL (the first point whose y is
                    above, or below, LEVEL: none when no point is); or band, of replicates:
                    for each series at each point, the mean, the sample standard deviation
                    and the number of the replicates' y, their seed empty
  --png PATH        save a picture of the whole window as it stands at the end, as PNG, with
                    its run record
  --svg PATH        save the same picture as SVG, the plot area drawn shape by shape
  --seed N          fix the seed of the random figure II 3-4 (0 to 4294967295), so that its
                    run can be repeated; the window seeds it from the clock
  --keep PICTURE    first run again the run drawn in PICTURE and keep it beneath the figure's
                    runs, in grey, with a legend of both, as "Keep this run" does (drawn and
                    tabled only beneath its own figure and those of its model on its axes)
  --kept-data PATH  the data file of the kept run (of --keep, or of the picture of --replay)
  --sweep ROW=VALUES
                    sweep row ROW over VALUES: FROM:TO:COUNT (COUNT values evenly spaced from
                    FROM to TO, both included as typed), FROM:TO:COUNT:log (evenly spaced on a log
                    scale) or V1,V2,... (the values listed); a second --sweep makes a grid,
                    its row varying fastest; at most 10000 runs and 20000000 points in all.
                    A sweep writes no data file and keeps no run: not with --data, --state or
                    --keep. Ctrl-C stops it, keeping the runs finished.
                    seed=FROM:TO or seed=S1,S2,... makes replicates of the random figure, alone
                    or at each value of the swept rows: each value run once with each seed
                    (FROM, FROM + 1, ... TO, or the seeds listed), the seeds varying fastest,
                    each run's seed in the table's column "seed"
  --replicates N    replicates drawn from one seed: the seeds --seed (the clock's unless told),
                    --seed + 1, ... N of them, as --sweep seed= lists them; alone it is a sweep
  --jobs N          run a sweep on N threads, 1 to 256 (one a processor unless told); what
                    it writes is the same for every N
  --replay PICTURE  run again the run recorded in PICTURE, a picture saved by cgene or
                    cgene-batch: its figure, rows and seed; a picture of a comparison rebuilds
                    its kept run first, then the run drawn over it; a picture of a sweep runs
                    the sweep again, of a cancelled one the runs it finished (not with --data,
                    --kept-data or --state)
  --all DIR         run every figure with its defaults into DIR/<code>-<caption>.txt, .png and
                    .svg, the pictures as "Save picture..." makes them, with one progress line
                    per figure on stderr
  --list            print the catalogue, one line a figure: its code, its button's caption and
                    its title, parted by tabs, and exit
  --describe FIGURE
                    print what FIGURE shows: the question it answers, its model's equations,
                    what its chapter's models assume, its curves and markers, each row's
                    meaning, unit, default and limits (or the row it is set from), things
                    to try as exercises with their answers, how it is computed and its
                    chapter's further reading, as text wrapped to the terminal's width, and
                    exit
  --help            print this text and exit
  --version         print the program's version and exit
)";

// The one line that a usage error ends with: the forms of kHelp's synopsis, joined by " | ".
std::string UsageLine();

// Reads the arguments after the program name; an edit of a row that the figure locks is a
// usage error too, found before anything runs.
std::variant<BatchArguments, UsageError> ParseBatchArguments(const std::vector<std::string>& args);

}  // namespace cgene::batch
