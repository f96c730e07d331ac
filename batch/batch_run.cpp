#include "batch/batch_run.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/file_kind.h"
#include "batch/named_files.h"
#include "batch/output_file.h"
#include "batch/picture_file.h"
#include "batch/picture_program.h"
#include "batch/sweep_report.h"
#include "batch/terminal_progress.h"
#include "run/message_sink.h"
#include "run/one_line_text.h"
#include "workbench/describe/catalogue.h"
#include "workbench/describe/description_render.h"
#include "workbench/figure_run.h"
#include "workbench/figure_table.h"
#include "workbench/message_record.h"
#include "workbench/record/run_record.h"
#include "workbench/record/state_json.h"
#include "workbench/sweep/replicate_bands.h"
#include "workbench/sweep/sweep.h"
#include "workbench/sweep/sweep_summary.h"
#include "workbench/table/table_while_running.h"
#include "workbench/table/tidy_table.h"
#include "workbench/workbench.h"
#ifdef CGENE_WITH_VIEW
#include "window/window_picture.h"
#endif

namespace cgene::batch {
namespace {

using Task = BatchArguments::Task;

// Where a task writes: the state, the messages and, when shown, the progress of long runs.
struct Output {
  std::ostream& out;
  std::ostream& err;
  bool show_progress;
};

// Each message box becomes one line on the error stream. A long run's percentage stands on
// that stream too when it is shown there, until a message or the run's end takes it off.
class StreamMessages final : public MessageSink {
 public:
  StreamMessages(std::ostream& err, bool show_progress) : progress(err, show_progress), err_(err) {}
  void Show(std::string_view text) override {
    progress.Clear();
    err_ << text << '\n';
  }
  TerminalProgress progress;

 private:
  std::ostream& err_;
};

// The workbench of one task, its runs reporting their progress, and the record of the task's
// messages for the state. Only a task that saves a picture keeps what its runs draw.
struct Session {
  Session(const BatchArguments& arguments, std::ostream& err, bool show_progress)
      : stream(err, show_progress),
        workbench(messages, SavesPictures(arguments) ? Drawing::kKept : Drawing::kLeftOut) {
    workbench.SetProgress(&stream.progress);
    if (arguments.csv_path) workbench.LogPoints();
  }
  ~Session() { stream.progress.Clear(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  StreamMessages stream;
  MessageRecord messages{stream};
  Workbench workbench;
};

// Writes a picture's bytes (none: it could not be made) to the output named path; false, with
// a line on the error stream, when they are not all written (a file replaced whole is then
// left as it was).
bool WritePicture(const std::string& picture, const std::string& path, std::ostream& err) {
  const std::string reason =
      picture.empty() ? "the picture could not be made"
                      : WriteOutput(path, [&](const PieceWriter& write) { write(picture); });
  if (reason.empty()) return true;
  err << "cgene-batch: cannot write the picture " << OutputName(path) << ": " << reason << '\n';
  return false;
}

// Writes the table that `make` hands its writer in pieces to the output named path; false,
// with a line on the error stream, when it is not all written (a file replaced whole is then
// left as it was).
bool WriteTable(const PieceMaker& make, const std::string& path, std::ostream& err) {
  const std::string reason = WriteOutput(path, make);
  if (reason.empty()) return true;
  err << "cgene-batch: cannot write the table " << OutputName(path) << ": " << reason << '\n';
  return false;
}

// Types a data file's path into the output-file box: "-" sends the lines to standard output.
void TypeDataFile(Workbench& workbench, const std::string& path) {
  workbench.TypeOutputFileName(path);
  workbench.SendDataTo(NamesStandardOutput(path) ? STDOUT_FILENO : kNoDescriptor);
}

#ifdef CGENE_WITH_VIEW
using view::PictureFormat;
using view::PictureScope;
using view::WindowForPictures;
using PngAsDrawn = view::WindowPngAsDrawn;

// A picture with the record of the workbench's last run.
bool SavePicture(WindowForPictures& window, PictureScope scope, PictureFormat format,
                 const std::string& path, std::ostream& err) {
  return WritePicture(window.Picture(scope, format), path, err);
}

// The window made before the runs, to paint their shapes as they are drawn, when the only
// picture asked for is a PNG of the window over a drawing of its own (a kept run beneath needs
// its shapes kept).
std::unique_ptr<PngAsDrawn> PngPaintedAsDrawn(const BatchArguments& arguments, PictureScope scope,
                                              bool with_kept_run, Workbench& workbench) {
  if (scope == PictureScope::kWindow && arguments.png_path && !arguments.svg_path &&
      !with_kept_run) {
    return std::make_unique<PngAsDrawn>(workbench);
  }
  return nullptr;
}
#else
// A build without the window saves no picture.
enum class PictureFormat { kPng, kSvg };
enum class PictureScope { kWindow, kFigure };

struct WindowForPictures {
  explicit WindowForPictures(Workbench&) {}
  void ShowSummary(const SweepSummary&) {}
};

struct PngAsDrawn {
  void RunAlongside(const std::function<void()>& runs) { runs(); }
  std::string Png() { return {}; }
};

bool SavePicture(WindowForPictures&, PictureScope, PictureFormat, const std::string&,
                 std::ostream& err) {
  err << "cgene-batch: this build has no picture export\n";
  return false;
}

std::unique_ptr<PngAsDrawn> PngPaintedAsDrawn(const BatchArguments&, PictureScope, bool,
                                              Workbench&) {
  return nullptr;
}
#endif

// The pictures asked for, of the workbench as the runs left it (or painted as they drew), its
// plot area showing the summary of the sweep shown when there is one; false when one of them
// could not be written.
bool SavePictures(const BatchArguments& arguments, PictureScope scope, Workbench& workbench,
                  std::ostream& err, PngAsDrawn* png_as_drawn = nullptr,
                  const SweepSummary* summary = nullptr) {
  if (png_as_drawn != nullptr) return WritePicture(png_as_drawn->Png(), *arguments.png_path, err);
  if (!arguments.png_path && !arguments.svg_path) return true;
  // One window serves both pictures.
  WindowForPictures window(workbench);
  if (summary != nullptr) window.ShowSummary(*summary);
  bool saved = true;
  for (const auto& [path, format] : {std::pair{arguments.png_path, PictureFormat::kPng},
                                     std::pair{arguments.svg_path, PictureFormat::kSvg}}) {
    if (path && !SavePicture(window, scope, format, *path, err)) saved = false;
  }
  return saved;
}

// The table, the pictures and the state asked for, after the runs; the table only when it was
// not written while the runs went on (`table_unwritten` then holds why it could not be, empty
// when it was). Returns the exit status.
int SaveOutputs(const BatchArguments& arguments, PictureScope scope, Workbench& workbench,
                const MessageRecord& messages, const std::optional<std::string>& table_unwritten,
                const Output& output, PngAsDrawn* png_as_drawn = nullptr) {
  std::ostream& out = output.out;
  std::ostream& err = output.err;
  int status = messages.Texts().empty() ? 0 : 1;
  const auto table = [&](const PieceWriter& write) { WriteTidyTableOf(workbench, write); };
  if (table_unwritten) {
    if (!table_unwritten->empty()) {
      err << "cgene-batch: cannot write the table " << OutputName(*arguments.csv_path) << ": "
          << *table_unwritten << '\n';
      status = 1;
    }
  } else if (arguments.csv_path && !WriteTable(table, *arguments.csv_path, err)) {
    status = 1;
  }
  if (!SavePictures(arguments, scope, workbench, err, png_as_drawn)) status = 1;
  if (arguments.print_state) {
    out << StateJson(workbench.State(), messages.Texts(), workbench.Seeds().last_used) << '\n';
    if (const std::string reason = FlushStream(out); !reason.empty()) {
      err << "cgene-batch: cannot write the state to standard output: " << reason << '\n';
      status = 1;
    }
  }
  return status;
}

// The record a picture file carries, or the line that says why it cannot be replayed.
std::variant<RunRecord, std::string> ReadRecord(const std::string& path) {
  const auto bytes = ReadPictureFile(path);
  if (const auto* unreadable = std::get_if<Unreadable>(&bytes)) {
    return "cannot read " + OneLine(path) + ": " + unreadable->reason;
  }
  auto record = RecordOfPicture(std::get<std::string>(bytes));
  if (const auto* why = std::get_if<std::string>(&record)) return OneLine(path) + ": " + *why;
  return record;
}

// The record a picture carries, or none, said on the error stream.
std::optional<RunRecord> ReadRecordOrSay(const std::string& path, std::ostream& err) {
  auto record = ReadRecord(path);
  if (const auto* why = std::get_if<std::string>(&record)) {
    err << "cgene-batch: " << *why << '\n';
    return std::nullopt;
  }
  return std::get<RunRecord>(std::move(record));
}

// A task's runs on the workbench, told when the run whose table is written begins.
using TaskRuns = std::function<void(Workbench&, const std::function<void()>& before_the_run)>;

// Whether the table is written while the runs go on: always, but to the terminal that shows
// the progress, where it waits for the runs' end.
bool TableWhileTheRunsGoOn(const BatchArguments& arguments, const Output& output) {
  return arguments.csv_path && !(NamesStandardOutput(*arguments.csv_path) && output.show_progress);
}

// Does the runs, writing their table while the run that counts goes on when that is how it is
// written: why it could not be written then, empty when it was, none when it is still to be
// written. A table whose file cannot be written does not keep the runs from running.
std::optional<std::string> RunWritingTable(const BatchArguments& arguments, const TaskRuns& runs,
                                           Workbench& workbench, const Output& output) {
  if (!TableWhileTheRunsGoOn(arguments, output)) {
    runs(workbench, {});
    return std::nullopt;
  }
  bool ran = false;
  std::string unwritten = WriteOutput(*arguments.csv_path, [&](const PieceWriter& write) {
    ran = true;
    TableWhileRunning table(workbench, write);
    runs(workbench, [&table] { table.Follow(); });
    table.Finish();
  });
  if (!ran) runs(workbench, {});
  return unwritten;
}

// Rebuilds the run kept to compare with, when there is one, into its own data file, then does
// the task's runs on the same workbench and saves what was asked for. Returns the exit status.
int RunAndSave(const BatchArguments& arguments, PictureScope scope, const RecordedRun* kept,
               const TaskRuns& runs, const Output& output) {
  Session session(arguments, output.err, output.show_progress);
  Workbench& workbench = session.workbench;
  const auto png_as_drawn = PngPaintedAsDrawn(arguments, scope, kept != nullptr, workbench);
  if (kept != nullptr) {
    TypeDataFile(workbench, arguments.kept_data_path);
    ReplayRun(workbench, *kept);
    workbench.KeepRun();
  }
  std::optional<std::string> table_unwritten;
  const auto run = [&] { table_unwritten = RunWritingTable(arguments, runs, workbench, output); };
  if (png_as_drawn) {
    png_as_drawn->RunAlongside(run);
  } else {
    run();
  }
  session.stream.progress.Clear();
  return SaveOutputs(arguments, scope, workbench, session.messages, table_unwritten, output,
                     png_as_drawn.get());
}

int RunFigure(const BatchArguments& arguments, PictureScope scope, const Output& output) {
  std::optional<RunRecord> kept;
  if (!arguments.keep_path.empty()) {
    // The run drawn in that picture, not the one kept beneath it there.
    kept = ReadRecordOrSay(arguments.keep_path, output.err);
    if (!kept) return 2;
  }
  return RunAndSave(
      arguments, scope, kept ? &*kept : nullptr,
      [&](Workbench& workbench, const std::function<void()>& before_the_run) {
        workbench.Seeds().fixed = arguments.seed;
        TypeDataFile(workbench, arguments.data_path);
        RunFigureWithEdits(workbench, arguments.figure, arguments.edits,
                           {.before_the_run = before_the_run});
      },
      output);
}

// A run that stops at Ctrl-C and leaves it pending, so that the sweep after it stops too.
class StopAtInterrupt final : public RunProgress {
 public:
  bool Continue(double) override { return !InterruptPending(); }
};

// A sweep, or the line that refused it, and why its table could not be written (empty when it
// was, or when it is still to be written).
struct SweepAndTable {
  std::variant<SweepResult, std::string> sweep;
  std::string table_unwritten;
};

// Thrown through the table's writing to drop the file of a sweep refused while it was written.
struct SweepRefusedWhileWritten {};

// The sweep's runs made with the settings given.
using Sweeper = std::function<std::variant<SweepResult, std::string>(const SweepSettings&)>;

// Runs the sweep with its table written to the output named path as its runs finish, so that
// it is never held whole. A sweep refused while its table was written leaves a file as it was
// (what went to standard output or a pipe by then stays written); a file that cannot be
// written does not keep the sweep from running.
SweepAndTable SweepIntoTable(const Sweeper& run_sweep, SweepSettings settings,
                             const std::string& path) {
  std::optional<std::variant<SweepResult, std::string>> swept;
  std::string reason;
  try {
    reason = WriteOutput(path, [&](const PieceWriter& write) {
      settings.table = write;
      swept = run_sweep(settings);
      if (std::holds_alternative<std::string>(*swept)) throw SweepRefusedWhileWritten{};
    });
  } catch (const SweepRefusedWhileWritten&) {
    reason.clear();
  }
  if (!swept) {
    settings.table = {};
    swept = run_sweep(settings);
  }
  return {std::move(*swept), std::move(reason)};
}

// Puts the sheet that a sweep's pictures show on the workbench, by runs of its own.
using ShowSheet = std::function<void(Workbench&)>;

// Runs the sweep (its runs done alone, when it tells them), then writes its table and
// pictures. The pictures show the sheet that `show_sheet` runs, with the seed of the sweep's
// runs, and the sweep over it; that run is not one of the sweep's, whose messages alone are
// told. Returns the exit status.
int SweepAndSave(const BatchArguments& arguments, const RecordedSweep& sweep,
                 const ShowSheet& show_sheet, const Output& output) {
  if (arguments.band_summary && sweep.plan.seeds.empty()) {
    output.err << "cgene-batch: " << kBandNeedsReplicates << '\n';
    return 2;
  }
  const std::optional<std::uint32_t>& seed = sweep.seed;
  RecordingMessages sheet_messages;
  Workbench workbench(sheet_messages);
  workbench.TypeOutputFileName({});
  const std::uint32_t seed_of_runs = seed.value_or(ClockSeed());
  const bool pictures = arguments.png_path || arguments.svg_path;
  if (pictures) {
    StopAtInterrupt stop;
    workbench.SetProgress(&stop);
    workbench.Seeds().fixed = seed_of_runs;
    show_sheet(workbench);
    workbench.SetProgress(nullptr);
  }
  TerminalProgress terminal(output.err, output.show_progress);
  SweepOnTerminal progress(terminal);
  SweepSettings settings;
  settings.jobs = arguments.jobs != 0 ? arguments.jobs : Processors();
  settings.drawing = pictures ? Drawing::kKept : Drawing::kLeftOut;
  settings.seed = seed_of_runs;
  settings.progress = &progress;
  const auto run_sweep = [&sweep](const SweepSettings& with) {
    return sweep.done ? RunSweepOf(sweep.plan, *sweep.done, with) : RunSweep(sweep.plan, with);
  };
  // A table beside pictures or a summary is written from the runs they keep; one written to
  // the terminal that shows the progress waits for the progress to end.
  const bool table_as_runs_finish =
      arguments.csv_path && !pictures && !arguments.summary_path &&
      !(NamesStandardOutput(*arguments.csv_path) && output.show_progress);
  SweepAndTable swept = table_as_runs_finish
                            ? SweepIntoTable(run_sweep, settings, *arguments.csv_path)
                            : SweepAndTable{run_sweep(settings), {}};
  terminal.Clear();
  if (const auto* refused = std::get_if<std::string>(&swept.sweep)) {
    output.err << "cgene-batch: " << *refused << '\n';
    return 2;
  }
  const auto result =
      std::make_shared<const SweepResult>(std::get<SweepResult>(std::move(swept.sweep)));
  // Values that the sheet tidied into one run are told, and are no message of a run.
  if (!result->tidied.empty()) output.err << "cgene-batch: " << result->tidied << '\n';
  int status = TellSweepMessages(*result, output.err) ? 1 : 0;
  if (table_as_runs_finish) {
    if (!swept.table_unwritten.empty()) {
      output.err << "cgene-batch: cannot write the table " << OutputName(*arguments.csv_path)
                 << ": " << swept.table_unwritten << '\n';
      status = 1;
    }
  } else if (arguments.csv_path) {
    const auto table = [&](const PieceWriter& write) { WriteSweepTable(*result, write); };
    if (!WriteTable(table, *arguments.csv_path, output.err)) status = 1;
  }
  std::optional<SweepSummary> summary;
  if (arguments.summary_path && arguments.band_summary) {
    const auto write_bands = [&](const PieceWriter& write) {
      WriteReplicateSummary(*result, write);
    };
    if (!WriteTable(write_bands, *arguments.summary_path, output.err)) status = 1;
  } else if (arguments.summary_path) {
    summary = SummariseSweep(*result, arguments.statistic.value_or(SummaryStatistic{}));
    const auto write_summary = [&](const PieceWriter& write) { write(SummaryTable(*summary)); };
    if (!WriteTable(write_summary, *arguments.summary_path, output.err)) status = 1;
  }
  if (pictures) {
    workbench.ShowSweep(result);
    if (!SavePictures(arguments, PictureScope::kWindow, workbench, output.err, nullptr,
                      summary ? &*summary : nullptr)) {
      status = 1;
    }
  }
  return status;
}

// The sheet of the figure's button and the edits, as the window shows it before the sweep.
int RunSweepTask(const BatchArguments& arguments, const Output& output) {
  // Replicates drawn without --seed start from the clock's, which the record keeps.
  const std::uint32_t first_seed = arguments.seed.value_or(ClockSeed());
  return SweepAndSave(
      arguments, RecordedSweep{SweepOf(arguments, first_seed), first_seed, std::nullopt},
      [&](Workbench& workbench) {
        RunFigureWithEdits(workbench, arguments.figure, arguments.edits);
      },
      output);
}

// The sweep of a picture again, over the sheet recorded with it.
int ReplaySweep(const BatchArguments& arguments, const RunRecord& record, const Output& output) {
  if (!arguments.data_path.empty() || !arguments.kept_data_path.empty() || arguments.print_state) {
    output.err << "cgene-batch: " << OneLine(arguments.replay_path)
               << ": the picture shows a sweep, whose runs go to --csv, not to --data, "
                  "--kept-data or --state\n";
    return 2;
  }
  return SweepAndSave(
      arguments, *record.sweep, [&](Workbench& workbench) { Replay(workbench, record); }, output);
}

// The kept run first, into its own data file, then the run drawn over it.
int RunReplay(const BatchArguments& arguments, const Output& output) {
  const auto replayed = ReadRecordOrSay(arguments.replay_path, output.err);
  if (!replayed) return 2;
  if (replayed->sweep) return ReplaySweep(arguments, *replayed, output);
  if (arguments.summary_path) {
    output.err << "cgene-batch: " << OneLine(arguments.replay_path)
               << ": the picture shows no sweep for --summary to summarise\n";
    return 2;
  }
  if (!arguments.kept_data_path.empty() && !replayed->kept) {
    output.err << "cgene-batch: " << OneLine(arguments.replay_path)
               << ": the picture holds no kept run for --kept-data\n";
    return 2;
  }
  return RunAndSave(
      arguments, PictureScope::kWindow, replayed->kept ? &*replayed->kept : nullptr,
      // A replay's table is written after its runs.
      [&](Workbench& workbench, const std::function<void()>&) {
        TypeDataFile(workbench, arguments.data_path);
        ReplayRun(workbench, *replayed);
      },
      output);
}

// "Fig. II 5-1 A" as the file name "12-II_5-1_A", in the order of the codes.
std::string FileNameOf(const FigureButton& button) {
  std::string name = (button.code < 10 ? "0" : "") + std::to_string(button.code) + "-";
  for (const char c : button.caption.substr(5)) name += c == ' ' ? '_' : c;
  return name;
}

// The files of --all, each checked before anything runs: a run writes its pictures after it
// has drawn, so a folder in the way would be found only after the work.
std::optional<std::string> CatalogueFilesRefused(const std::string& folder) {
  for (const FigureButton& button : FigureTable()) {
    const std::string base = folder + "/" + FileNameOf(button);
    for (const auto& [extension, what] :
         {std::pair{".txt", "the data file "}, std::pair{".png", "the picture "},
          std::pair{".svg", "the picture "}}) {
      if (const auto why = NotWritable(base + extension)) {
        return "cannot write " + std::string(what) + OneLine(base + extension) + ": " + *why;
      }
    }
  }
  return std::nullopt;
}

// "0<TAB>Fig. I 2-1<TAB>Fig. I 2-1 - Spreading within ...", in the order of the codes.
void PrintCatalogue(std::ostream& out) {
  for (const FigureButton& button : FigureTable()) {
    out << button.code << '\t' << button.caption << '\t' << ListedTitle(button.code) << '\n';
  }
}

int RunCatalogue(const BatchArguments& arguments, const Output& output) {
  std::ostream& err = output.err;
  if (const auto refused = CatalogueFilesRefused(arguments.all_folder)) {
    err << "cgene-batch: " << *refused << '\n';
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(arguments.all_folder, error);
  if (error) {
    err << "cgene-batch: cannot make the folder " << OneLine(arguments.all_folder) << ": "
        << error.message() << '\n';
    return 1;
  }
  int status = 0;
  for (const FigureButton& button : FigureTable()) {
    const std::string base = arguments.all_folder + "/" + FileNameOf(button);
    err << "cgene-batch: " << button.code + 1 << "/" << kFigureCount << " " << button.caption
        << ": " << OneLine(base) << ".txt, .png, .svg\n";
    BatchArguments figure;
    figure.data_path = base + ".txt";
    figure.png_path = base + ".png";
    figure.svg_path = base + ".svg";
    figure.seed = arguments.seed;
    figure.figure = button.code;
    std::ostringstream no_state;
    if (RunFigure(figure, PictureScope::kFigure, {no_state, err, output.show_progress}) != 0) {
      status = 1;
    }
  }
  return status;
}

// What the command line names, checked before anything runs: no file named twice, standard
// output given to one output at most, and no picture or table to write where a folder stands,
// since they are written after the runs. The pictures to read are checked as they are read,
// before the runs too.
std::optional<std::string> FilesRefused(const BatchArguments& arguments) {
  const std::vector<NamedFile> files = FilesNamed(arguments);
  if (auto twice = OneFileNamedTwice(files)) return twice;
  if (arguments.print_state) {
    for (const NamedFile& file : files) {
      if (file.written && NamesStandardOutput(file.path)) {
        return "--state and " + file.option + " both write to standard output (\"-\")";
      }
    }
  }
  for (const auto& [path, what] :
       {std::pair{arguments.png_path, "the picture "},
        std::pair{arguments.svg_path, "the picture "}, std::pair{arguments.csv_path, "the table "},
        std::pair{arguments.summary_path, "the table "}}) {
    if (!path || NamesStandardOutput(*path)) continue;
    if (const auto why = NotWritable(*path)) {
      return "cannot write " + std::string(what) + OneLine(*path) + ": " + *why;
    }
  }
  return std::nullopt;
}

}  // namespace

int RunBatch(const BatchArguments& arguments, std::ostream& out, std::ostream& err,
             bool show_progress) {
  const Output output{out, err, show_progress};
#ifdef CGENE_WITH_VIEW
  // The toolkit that made the pictures goes before the program ends, the fonts it took too.
  struct EndPicturesAtReturn {
    ~EndPicturesAtReturn() { view::EndPictures(); }
  } end_pictures;
#endif
  if (const auto refused = FilesRefused(arguments)) {
    err << "cgene-batch: " << *refused << '\n';
    return 2;
  }
  switch (arguments.task) {
    case Task::kHelp:
      out << kHelp;
      break;
    case Task::kList:
      PrintCatalogue(out);
      break;
    case Task::kDescribe:
      out << FigureDescriptionText(arguments.figure, arguments.text_width) << '\n';
      break;
    case Task::kVersion:
      out << "cgene-batch " << CGENE_VERSION << '\n';
      break;
    case Task::kFigure:
      return RunFigure(arguments, PictureScope::kWindow, output);
    case Task::kSweep:
      return RunSweepTask(arguments, output);
    case Task::kReplay:
      return RunReplay(arguments, output);
    case Task::kAll:
      return RunCatalogue(arguments, output);
  }
  if (const std::string reason = FlushStream(out); !reason.empty()) {
    err << "cgene-batch: cannot write to standard output: " << reason << '\n';
    return 1;
  }
  return 0;
}

}  // namespace cgene::batch
