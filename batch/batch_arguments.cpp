/*
 * Turns the words of a command line into a BatchArguments or a single UsageError, and builds the
 * sweep plan that such arguments describe. ParseBatchArguments has OptionsFirst move the options
 * to the front, reads them in one pass, then reads the figure and its edits, because what may go
 * together depends on the task the options chose. The checks follow in a fixed order and the first
 * refusal ends the parse. The helpers that check return nullopt to mean "go on". Which options
 * take a value is decided by kOptions alone, so that table and the parser's chain of comparisons
 * must change together.
 */
#include "batch/batch_arguments.h"

#include <algorithm>

#include "run/one_line_text.h"
#include "sheet/strict_number.h"
#include "workbench/figure_table.h"
#include "workbench/record/run_record.h"

namespace cgene::batch {
namespace {

using Task = BatchArguments::Task;

// An unknown option counts as one without a value, so the parser reaches its "unknown option"
// error instead of asking for a value.
bool TakesValue(std::string_view option) {
  return std::ranges::any_of(kOptions, [option](const Option& known) {
    return known.name == option && !known.value.empty();
  });
}

// An option of one value given a second time, which would silently take the place of the
// first; a second --sweep makes a grid, and is no repeat.
std::optional<UsageError> GivenAgain(std::string_view option,
                                     std::vector<std::string_view>& given) {
  // Options without a value may be repeated: a second --state sets the same flag again.
  if (!TakesValue(option) || option == "--sweep") return std::nullopt;
  if (std::ranges::find(given, option) != given.end()) {
    return UsageError{std::string(option) + " is given twice: it takes one value"};
  }
  // The view points into the parser's own argument list, which must outlive `given` and stay
  // unchanged while it is in use.
  given.push_back(option);
  return std::nullopt;
}

// Reads FIGURE and its edits; the locks of the sheet are the figure's, before anything runs.
std::optional<UsageError> ReadFigure(const std::vector<std::string>& args, std::size_t i,
                                     BatchArguments& parsed) {
  if (i >= args.size()) return UsageError{"no FIGURE given"};
  const auto figure = FindFigure(args[i]);
  if (!figure) return UsageError{UnknownFigure(args[i])};
  parsed.figure = *figure;

  // A scratch sheet, used only to ask which rows may be edited and dropped at the return. The
  // edits are not typed into it, so each is judged against the figure's setup and not against the
  // edits before it.
  WindowState sheet;
  ApplyFigureSetup(sheet, parsed.figure);
  for (++i; i < args.size(); ++i) {
    const std::string& edit = args[i];
    // The first "=" splits the edit, so the text may hold more of them: "3=a=b" types "a=b" into
    // row 3, and "3=" gives an empty text.
    const auto equals = edit.find('=');
    if (equals == std::string::npos) return UsageError{"\"" + OneLine(edit) + "\" is not ROW=TEXT"};
    const auto row = StrictWhole<int>(edit.substr(0, equals));
    if (!row) return UsageError{"\"" + OneLine(edit) + "\" does not start with a row number"};
    if (const auto refused = RowEditRefused(sheet, *row)) return UsageError{*refused};
    // Two edits of one row are both kept, in the order given.
    parsed.edits.push_back({*row, edit.substr(equals + 1)});
  }
  return std::nullopt;
}

// What a replay or a whole catalogue takes from elsewhere may not be given as well.
std::optional<UsageError> CheckTaskOptions(const BatchArguments& parsed, bool figure_given) {
  // --kept-data is let through, since only the picture, read later by RunReplay, can tell whether
  // there is a kept run.
  if (parsed.task == Task::kReplay &&
      (figure_given || parsed.seed || !parsed.keep_path.empty() || !parsed.swept_rows.empty() ||
       !parsed.swept_seeds.empty() || parsed.replicates != 0)) {
    return UsageError{
        "--replay takes the figure, its rows, its seed, its sweep and its kept run from the "
        "picture"};
  }
  // --statistic needs no place in this list: --summary is refused here, and the parser's last
  // check refuses a statistic without a summary.
  if (parsed.task == Task::kAll &&
      (figure_given || !parsed.data_path.empty() || parsed.print_state || parsed.png_path ||
       parsed.svg_path || parsed.csv_path || parsed.summary_path || !parsed.keep_path.empty() ||
       !parsed.kept_data_path.empty() || !parsed.swept_rows.empty() ||
       !parsed.swept_seeds.empty() || parsed.replicates != 0 || parsed.jobs != 0)) {
    return UsageError{"--all takes only --seed: it names every file itself"};
  }
  return std::nullopt;
}

// A sweep's runs are many: one data file, one state or one kept run cannot stand for them.
std::optional<UsageError> CheckSweep(const BatchArguments& parsed) {
  if (!parsed.data_path.empty()) {
    return UsageError{"--sweep does not go with --data: a sweep's points go to --csv"};
  }
  if (parsed.print_state) {
    return UsageError{"--sweep does not go with --state: a sweep's runs go to --csv"};
  }
  if (!parsed.keep_path.empty()) {
    return UsageError{"--sweep does not go with --keep: a sweep keeps no run beneath its own"};
  }
  if (parsed.edits.size() > kMaxSweepEdits) {
    return UsageError{"a sweep types at most " + std::to_string(kMaxSweepEdits) +
                      " edits before each run"};
  }
  // Without --seed the plan checked here counts its replicates from seed 0; RunSweepTask builds
  // the plan again with the clock's seed.
  if (const auto refused = SweepPlanRefused(SweepOf(parsed))) return UsageError{*refused};
  return std::nullopt;
}

// "--sweep seed=FROM:TO" or "--sweep seed=S1,S2,..." lists the replicates' seeds.
constexpr std::string_view kSweptSeeds = "seed=";

// The seeds of "--sweep seed=...", read into `parsed`.
std::optional<UsageError> ReadSweptSeeds(std::string_view sweep, BatchArguments& parsed) {
  // GivenAgain lets --sweep repeat, so a second list of seeds has to be caught here.
  if (!parsed.swept_seeds.empty()) return UsageError{"the seeds are swept twice"};
  // Only what follows the prefix is parsed: "seed=3:5" hands on "3:5".
  auto seeds = ParseSweptSeeds(sweep.substr(kSweptSeeds.size()));
  if (const auto* error = std::get_if<std::string>(&seeds)) return UsageError{*error};
  parsed.swept_seeds = std::get<std::vector<std::uint32_t>>(std::move(seeds));
  return std::nullopt;
}

// Replicates take their seeds one way: a list swept, or a count drawn from --seed.
std::optional<UsageError> CheckReplicates(const BatchArguments& parsed) {
  // The parser calls this while the task is still kFigure and makes it kSweep afterwards. For a
  // replay the seeds are in the picture, so SweepAndSave makes the same check there.
  if (parsed.band_summary && parsed.task == Task::kFigure && parsed.swept_seeds.empty() &&
      parsed.replicates == 0) {
    return UsageError{std::string(kBandNeedsReplicates)};
  }
  // Only listed seeds clash with the two options below; a count of replicates may go with --seed,
  // which is then its first seed.
  if (parsed.swept_seeds.empty()) return std::nullopt;
  if (parsed.replicates != 0) {
    return UsageError{"--replicates does not go with --sweep seed=...: the seeds are listed"};
  }
  if (parsed.seed) {
    return UsageError{"--seed does not go with --sweep seed=...: each replicate takes its own"};
  }
  return std::nullopt;
}

// The command line with its options, each with its value, before FIGURE and its edits, which
// keep their order: an option may follow them, as in `cgene-batch "II 3-4" --csv t.csv`. No
// edit nor figure starts with "--" (an edit starts with its row's number).
std::vector<std::string> OptionsFirst(const std::vector<std::string>& command_line) {
  // Both lists keep their own order: "II 3-4" 5=2 --csv t.csv becomes --csv t.csv "II 3-4" 5=2.
  std::vector<std::string> options, others;
  for (std::size_t i = 0; i < command_line.size(); ++i) {
    if (!command_line[i].starts_with("--")) {
      others.push_back(command_line[i]);
      continue;
    }
    options.push_back(command_line[i]);
    // The value moves with its option whatever it looks like, so in "--csv --state" the second
    // word is a file name and not an option.
    if (TakesValue(command_line[i]) && i + 1 < command_line.size()) {
      options.push_back(command_line[++i]);
    }
  }
  options.insert(options.end(), others.begin(), others.end());
  return options;
}

}  // namespace

SweepPlan SweepOf(const BatchArguments& arguments, std::uint32_t first_seed) {
  SweepPlan plan{arguments.figure, arguments.edits, arguments.swept_rows};
  // A count takes precedence over a list, though CheckReplicates refuses a command line with both.
  // Three replicates from --seed 7 take the seeds 7, 8 and 9; with neither count nor list the plan
  // has no seeds.
  plan.seeds = arguments.replicates != 0
                   ? ReplicateSeeds(arguments.replicates, arguments.seed.value_or(first_seed))
                   : arguments.swept_seeds;
  return plan;
}

std::string UsageLine() {
  constexpr std::string_view kProgram = "cgene-batch ";
  std::string usage = "usage: ";
  std::string_view help = kHelp;
  // The prefix changes after the first form, and the loop ends at the first line of kHelp that
  // does not start with "  or:  ".
  for (std::string_view prefix = "Usage: "; help.starts_with(prefix); prefix = "  or:  ") {
    // Each form in kHelp must end with a newline. Without one, end + 1 would wrap to 0, nothing
    // would be removed, and an "or:" form would be read again without end.
    const std::size_t end = help.find('\n');
    std::string_view form = help.substr(prefix.size(), end - prefix.size());
    // The program's name is said once, before the first form.
    if (prefix != "Usage: ") {
      usage += " | ";
      // This cuts a fixed 12 characters, so each "or:" form has to begin with the program's name
      // and one space.
      form.remove_prefix(kProgram.size());
    }
    usage += form;
    help.remove_prefix(end + 1);
  }
  return usage;
}

std::variant<BatchArguments, UsageError> ParseBatchArguments(
    const std::vector<std::string>& command_line) {
  const std::vector<std::string> args = OptionsFirst(command_line);
  BatchArguments parsed;
  std::vector<std::string_view> given;  // the options read so far
  std::size_t i = 0;
  // When the loop ends, `i` stands at FIGURE, or at the size of the list when only options were
  // given.
  for (; i < args.size() && args[i].starts_with("--"); ++i) {
    const std::string& option = args[i];
    if (option == "--help" || option == "--version" || option == "--list") {
      parsed.task = option == "--help"      ? Task::kHelp
                    : option == "--version" ? Task::kVersion
                                            : Task::kList;
      // What follows one of these three is not read, but a mistake in an option before it has
      // already been reported.
      return parsed;
    }
    // This one test lets the branches below take args[++i] without looking at the size again.
    if (TakesValue(option) && i + 1 >= args.size()) return UsageError{option + " needs a value"};
    if (const auto repeated = GivenAgain(option, given)) return *repeated;
    if (option == "--describe") {
      if (i != 0 || args.size() != 2) return UsageError{"--describe FIGURE goes alone"};
      const auto figure = FindFigure(args[1]);
      if (!figure) return UsageError{UnknownFigure(args[1])};
      parsed.task = Task::kDescribe;
      parsed.figure = *figure;
      return parsed;
    }
    if (option == "--data") {
      parsed.data_path = args[++i];
    } else if (option == "--png") {
      parsed.png_path = args[++i];
    } else if (option == "--svg") {
      parsed.svg_path = args[++i];
    } else if (option == "--csv") {
      parsed.csv_path = args[++i];
    } else if (option == "--summary") {
      parsed.summary_path = args[++i];
    } else if (option == "--statistic" && args[i + 1] == kBandStatistic) {
      // "band" never reaches ParseStatistic: it asks for a table across replicates, not for one
      // point of each run, and so has a flag of its own.
      parsed.band_summary = true;
      ++i;
    } else if (option == "--statistic") {
      auto statistic = ParseStatistic(args[++i]);
      if (const auto* error = std::get_if<std::string>(&statistic)) return UsageError{*error};
      parsed.statistic = std::get<SummaryStatistic>(statistic);
    } else if (option == "--sweep") {
      // Refused as it comes, unread: a command line of thousands of sweeps, each of up to
      // 10000 values, would otherwise be read whole before the plan is refused.
      if (args[++i].starts_with(kSweptSeeds)) {
        if (const auto error = ReadSweptSeeds(args[i], parsed)) return *error;
        continue;
      }
      // Only swept rows count towards this limit; a list of seeds has left the branch above.
      if (parsed.swept_rows.size() == kMaxSweptRows) {
        return UsageError{std::string(kTooManySweptRows)};
      }
      auto swept = ParseSweptRow(args[i]);
      if (const auto* error = std::get_if<std::string>(&swept)) return UsageError{*error};
      parsed.swept_rows.push_back(std::get<SweptRow>(std::move(swept)));
    } else if (option == "--replicates") {
      const auto count = StrictWhole<std::size_t>(args[++i]);
      // Zero is refused because 0 in the field means that --replicates was not given.
      if (!count || *count < 1 || *count > kMaxSweepRuns) {
        return UsageError{"--replicates takes a whole number from 1 to " +
                          std::to_string(kMaxSweepRuns)};
      }
      parsed.replicates = *count;
    } else if (option == "--jobs") {
      const auto jobs = StrictWhole<unsigned>(args[++i]);
      // Here too 0 is kept for "not given", which SweepAndSave turns into one thread a processor.
      if (!jobs || *jobs < 1 || *jobs > kMaxJobs) {
        return UsageError{"--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs)};
      }
      parsed.jobs = *jobs;
    } else if (option == "--seed") {
      const auto seed = StrictWhole<std::uint32_t>(args[++i]);
      if (!seed) return UsageError{"--seed takes a whole number from 0 to 4294967295"};
      // The field is optional, unlike the counts above, because 0 is a seed like any other.
      parsed.seed = *seed;
    } else if (option == "--keep") {
      parsed.keep_path = args[++i];
    } else if (option == "--kept-data") {
      parsed.kept_data_path = args[++i];
    } else if (option == "--state") {
      parsed.print_state = true;
    } else if (option == "--replay" || option == "--all") {
      // The task is still kFigure unless one of the two was read before. The same one twice is
      // stopped by GivenAgain, so this catches --replay beside --all.
      if (parsed.task != Task::kFigure) return UsageError{"--replay and --all go alone"};
      parsed.task = option == "--replay" ? Task::kReplay : Task::kAll;
      (option == "--replay" ? parsed.replay_path : parsed.all_folder) = args[++i];
    } else {
      // A name added to kOptions without a branch of its own above ends here as well.
      return UsageError{"unknown option " + OneLine(option)};
    }
  }
  if (parsed.task == Task::kFigure) {
    if (!parsed.kept_data_path.empty() && parsed.keep_path.empty()) {
      return UsageError{"--kept-data is the data file of the run of --keep"};
    }
    if (const auto error = ReadFigure(args, i, parsed)) return *error;
    if (const auto error = CheckReplicates(parsed)) return *error;
    // Any one of the three makes a sweep, so --replicates alone is enough. The figure and edits
    // must be read by now, as CheckSweep builds the plan from them.
    if (!parsed.swept_rows.empty() || !parsed.swept_seeds.empty() || parsed.replicates != 0) {
      parsed.task = Task::kSweep;
      if (const auto error = CheckSweep(parsed)) return *error;
    } else if (parsed.jobs != 0) {
      return UsageError{"--jobs sets the threads of a sweep: it goes with --sweep or --replay"};
    } else if (parsed.summary_path) {
      return UsageError{"--summary summarises a sweep: it goes with --sweep or --replay"};
    }
  } else if (const auto error = CheckTaskOptions(parsed, i < args.size())) {
    return *error;
  }
  // This stands outside the branches because a replay may take --summary and --statistic too.
  if ((parsed.statistic || parsed.band_summary) && !parsed.summary_path) {
    return UsageError{"--statistic chooses the statistic of --summary"};
  }
  return parsed;
}

}  // namespace cgene::batch
